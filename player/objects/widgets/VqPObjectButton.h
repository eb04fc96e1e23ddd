// VqPObjectButton: a button of a menu screen or of the game field's interface layer: an
// engine menu item with sprite images that keeps the button model it was made from, so
// screens find their buttons by the model's "Action". On top of the engine item it plays
// its click and release sounds, reports press and release to an optional listener, can be
// pressed from its "Keyboard Key", animates from its model's keyframes, fades out after
// its "Autohide" delay, can press itself by "Touch Emulation", and hides itself after a
// press when the model has an "Interval".
#pragma once

#include "menus/CCMenuItemSprite.h"

#include <memory>
#include <optional>

class VqModelObjectButton;
class VqPScreen;

class VqPObjectButton : public CCMenuItemSprite {
public:
    // The button the model asks for, built on a screen with `target` receiving the
    // handlers of the button kinds that have one; none when this build is not due by the
    // model's "Interval". Autoreleased.
    static VqPObjectButton* createFromModel(const std::shared_ptr<VqModelObjectButton>& model, CCObject* target);
    // An autoreleased plain button of the three images, without a model or target;
    // `selectedImage` and `disabledImage` may be null. Null when the images cannot make
    // an item.
    static VqPObjectButton* create(CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage);
    // An autoreleased plain button showing `normalImage` and, while selected,
    // `selectedImage`, with `model` set; null when the images cannot make an item.
    static VqPObjectButton* create(std::shared_ptr<VqModelObjectButton> model, CCNode* normalImage,
                                   CCNode* selectedImage);
    ~VqPObjectButton() override;

    const std::shared_ptr<VqModelObjectButton>& model() const { return m_model; }

    // The click goes to `selector` on `target`; the press and release selectors are cleared.
    void setTarget(CCObject* target, SEL_MenuHandler selector);
    // Press and release go to `listener`; the click selector is cleared.
    void setPressReleaseTarget(CCObject* listener, SEL_MenuHandler pressSelector, SEL_MenuHandler releaseSelector);

    // Its "Keyboard Key" went down: it shows itself pressed (when enabled).
    virtual void keyPressed();
    // Its "Keyboard Key" came up: it shows itself released and activates (when enabled).
    virtual void keyReleased();
    // The nearest screen among its ancestors; none while it is outside a screen.
    VqPScreen* parentScreen() const;

    void selected() override;
    void unselected() override;
    void activate() override;
    void update(float dt) override;

    // Stores the model; registers the button under the model's "Keyboard Key".
    virtual void setModel(std::shared_ptr<VqModelObjectButton> model);
    virtual void resetClock();
    virtual void setAutohideDelay(float seconds);
    // The screen's transition state (0 opening, 1 idle, 2 closing) keys the keyframes.
    virtual void setTransitionState(int state);
    // The screen starts its idle animation over: the clock restarts.
    void restartAnimation();

protected:
    VqPObjectButton();

    // The clock and the key the model's keyframes are read at.
    float clock() const { return m_clock; }
    int transitionState() const { return m_transitionState; }

private:
    void callListener(SEL_MenuHandler selector);
    void fadeOut();
    void emulateTouch();
    void unregisterKey();

    // The listener of the press and release selectors: the engine item's target.
    CCObject* m_listener = nullptr;
    SEL_MenuHandler m_pressSelector = nullptr;
    SEL_MenuHandler m_releaseSelector = nullptr;
    float m_autohideDelay = 0.0f;
    float m_clock = 0.0f;
    bool m_faded = false;
    int m_transitionState = 0;
    std::shared_ptr<VqModelObjectButton> m_model;
    bool m_touchEmulated = false;
    // The key the button is registered under, kept as registered: the model's value
    // may change later.
    std::optional<int> m_boundKey;
};

