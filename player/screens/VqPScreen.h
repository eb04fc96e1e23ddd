// VqPScreen: the base of every screen, menu screens and the game field alike: an engine
// layer built from its screen model. It builds the model's widgets under one root node,
// hands them the screen's transition state (0 opening, 1 idle, 2 closing) at 30 frames a
// second, binds buttons to handlers by their model's "Action", moves a keyboard highlight
// between buttons, plays the screen's music, shows ads as the model says, and shows other
// screens over itself as overlays.
//
// Work by concern: VqPScreen.cpp (life cycle, transition state, closing, buttons),
// VqPScreenBuilding.cpp (widgets by model class), VqPScreenHighlight.cpp,
// VqPScreenMusicAds.cpp, VqPScreenOverlays.cpp (overlays, scene changes, ad buttons),
// VqPScreenRewards.cpp (coin rewards, restore purchases, game services),
// VqPScreenPurchases.cpp and VqPScreenPowerups.cpp (the purchase and power-up buttons'
// handlers).
#pragma once

#include "nodes/CCLayer.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CCMenuItem;
class CCScene;
class VqModel;
class VqModelAssetPowerup;
class VqModelObject;
class VqModelObjectButton;
class VqModelScreen;
class VqPInputController;
class VqPObjectButton;
class VqPScreenScene;
class VqSoundController;

class VqPScreen : public CCLayer {
public:
    // The transition states handed to the widgets.
    static constexpr int kStateOpening = 0;
    static constexpr int kStateIdle = 1;
    static constexpr int kStateClosing = 2;
    // The tag of every button's own menu under the UI root.
    static constexpr int kButtonMenuTag = 100;
    // The z order of the UI root on the screen.
    static constexpr int kUiRootZOrder = 2000;

    // An action run once the closing animation is over. It answers true when it changed
    // place (replaced the scene, removed the screen, opened another menu): the screen may
    // then be gone. When it answers false the screen returns to idle.
    using CloseAction = std::function<bool()>;

    // An empty screen; buildFromModel gives it its model.
    VqPScreen();
    // A screen with its model set and nothing built.
    explicit VqPScreen(std::shared_ptr<VqModelScreen> model);
    ~VqPScreen() override;

    // The screen of the director's running scene (its first child that is a screen);
    // none before a scene runs or when it holds no screen.
    static VqPScreen* runningScreen();
    // The innermost screen of the running scene: from the running screen down through
    // the last child screen of each (an overlay shown over it); none without one.
    static VqPScreen* topmostScreen();

    // Takes the screen model of `name` (made empty when missing) and, with `build`, its
    // widgets and buttons; the screen starts opening. Always true.
    bool buildFromModel(const std::string& name, bool build);
    // The layer's own set-up, then the buttons' handlers and the mute buttons.
    bool init() override;
    // Advances the transition timers and the widgets.
    void update(float dt) override;
    // The layer enters, the shared input controller is there for it, then the ads of
    // the screen show.
    void onEnter() override;
    // The screen gives up the shared input controller it made, then the layer exits.
    void onExit() override;
    // The input controller this screen made for itself, if any.
    virtual const VqPInputController* ownInputController() const { return nullptr; }
    // The UI hides first, so nothing of it shows while the screen goes.
    void removeFromParent() override;

    const std::shared_ptr<VqModelScreen>& model() const { return m_model; }
    VqSoundController* soundController() const { return m_soundController; }
    CCNode* uiRoot() const { return m_uiRoot; }
    int state() const { return m_state; }
    float time() const { return m_time; }
    // The node built for each object model, by model id.
    struct ModelIdOrder {
        bool operator()(const std::shared_ptr<VqModel>& left, const std::shared_ptr<VqModel>& right) const;
    };
    using ObjectMap = std::map<std::shared_ptr<VqModel>, CCNode*, ModelIdOrder>;
    const ObjectMap& objectsByModel() const { return m_objectsByModel; }
    // The nodes update advances, greatest z order first.
    const std::vector<CCNode*>& objects() const { return m_objects; }

    // The screen model of that "Key", made and registered when missing.
    virtual std::shared_ptr<VqModelScreen> screenModelNamed(const std::string& name) const;

    // --- buttons ------------------------------------------------------------------------
    // Every button below this screen (not inside an overlay) whose model's "Action" is
    // `actionKey`, in walk order.
    std::vector<VqPObjectButton*> findButtons(const std::string& actionKey) const;
    VqPObjectButton* findButton(const std::string& actionKey) const;
    // Every such button clicks `selector` on `target`.
    void bindButton(const std::string& actionKey, CCObject* target, SEL_MenuHandler selector);
    void bindButtonPressRelease(const std::string& actionKey, CCObject* target, SEL_MenuHandler pressSelector,
                                SEL_MenuHandler releaseSelector);
    // The default click: unless closing, closes and then performs the button's action.
    virtual void onButton(CCObject* sender);
    // What a plain button does once the screen has closed; true when it changed place.
    // The base does nothing.
    virtual bool performButtonAction(const std::shared_ptr<VqModelObjectButton>& model);
    void onRestorePurchases(CCObject* sender);
    // A purchase button's click: the store, a rewarded video or a purchase at once, by its
    // "Purchase Method" (VqPScreenPurchases.cpp).
    void onPurchaseButton(CCObject* sender);
    // A power-up button's click: on a running game field the button's power-up acts and,
    // unless its use is unlimited, costs one from the inventory; the refill starts anyway.
    void onPowerupButton(CCObject* sender);
    virtual void onGameServices(CCObject* sender);

    // --- transition state ---------------------------------------------------------------
    // Hands state `state` to the widgets and restarts their clocks.
    void notifyObjects(int state);
    virtual void restartObjects();
    // Plays the closing animation, then runs `action` (at once without closing frames).
    // A second call while one is pending replaces the action and starts the time again.
    void closeThen(CloseAction action);
    bool isClosing() const { return m_state == kStateClosing; }
    bool hasPendingCloseAction() const { return static_cast<bool>(m_closeAction); }

    // --- keyboard and gamepad highlight -------------------------------------------------
    // Presses the highlighted button, or moves the highlight (12 up, 13 down, 14 left,
    // 15 right).
    virtual void activateHighlightedButton();
    virtual void moveHighlight(int direction);
    // Highlights the button of greatest non-negative "Z Depth".
    virtual void highlightDefaultButton();

    // --- music and ads ------------------------------------------------------------------
    // Stops the background music; its data stays loaded for the next play.
    virtual void stopBackgroundMusic();
    // Plays the model's "Music" (an overlay without music plays its game field's, or the
    // main menu's), looping as "Loop Music" says.
    virtual void playMusic();
    virtual void showAds();
    virtual bool shouldShowBanner() const;
    void hideAds();
    virtual void stopMusicAndHideAds();
    // The next showAds counts the banner but shows no interstitial.
    void skipNextAds() { m_skipNextAds = true; }

    // --- overlays and scene changes -----------------------------------------------------
    void setUiVisible(bool visible);
    void hideUiChildren();
    // Hides this screen's UI (and, when the new screen shows no banner, the ads) and
    // shows `screen` over it.
    void addOverlayScreen(VqPScreen* screen);
    // Removes this overlay; its parent takes over again.
    virtual void closeOverlay();
    // Leaves for `scene` between frames; nothing for none.
    void replaceScene(CCScene* scene);
    // The game field this screen is the overlay of; none otherwise.
    virtual VqPScreenScene* parentGameField() const;
    // Hides the ads and every "kPurchaseRemoveAds" button, here and in overlays.
    virtual void hideRemoveAdsButtons();
    // Takes the node of the model (same model id) off the screen.
    virtual void removeObjectForModel(const std::shared_ptr<VqModel>& model);

    // --- rewards --------------------------------------------------------------------------
    // A coin power-up adds its reward to the global and current world records and saves;
    // the game field activates power-ups instead.
    virtual void spawnPowerup(const std::shared_ptr<VqModelAssetPowerup>& powerup, bool aboveCharacter);

protected:
    // The first menu item in map order that is highlighted; none when none is.
    CCMenuItem* highlightedItem() const;

private:
    void buildObject(const std::shared_ptr<VqModelObject>& model);
    void buildButtons(std::vector<std::shared_ptr<VqModelObjectButton>> models);
    void addObject(const std::shared_ptr<VqModel>& model, CCNode* node, CCNode& parent, int zOrder);
    void storeObject(const std::shared_ptr<VqModel>& model, CCNode* node);
    void notifyObject(const std::shared_ptr<VqModelObject>& model, CCNode& node, int state);
    void restartObject(const std::shared_ptr<VqModelObject>& model, CCNode& node);
    CCNode* nodeForModel(const std::shared_ptr<VqModel>& model) const;
    void updateTransitionTimers();
    void updateObjects(float dt);
    void onCloseTimer(float elapsed);
    void playOverlayMusic();
    void removeControlTouchDelegates();
    void forEachButton(const std::string& actionKey, const std::function<void(VqPObjectButton&)>& action) const;

    std::shared_ptr<VqModelScreen> m_model;
    CCNode* m_uiRoot = nullptr;
    bool m_skipNextAds = false;
    VqSoundController* m_soundController = nullptr;
    // Retains its nodes.
    ObjectMap m_objectsByModel;
    std::vector<CCNode*> m_objects;
    int m_state = kStateOpening;
    float m_time = 0.0f;
    CloseAction m_closeAction;
};
