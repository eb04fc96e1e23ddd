// VqPObjectText: the run-time object of a label model on a menu screen or the game field.
// It holds the model's bitmap-font label, moves it along the model's keyframes as time
// passes, fades itself out after the model's "Autohide" time, and, by the model's
// "Action", rewrites the text every frame with a live number: a score, the loading
// percentage or a count of characters.
#pragma once

#include "objects/base/VqPObject.h"

#include <memory>
#include <optional>
#include <string>

class CCLabelBMFont;
class VqModelObjectLabel;

class VqPObjectText : public VqPObject {
public:
    // The tag of the label among the object's children.
    static constexpr int kLabelTag = 123;
    // Seconds the autohide fade takes.
    static constexpr float kFadeDuration = 2.0f;

    // Autoreleased; null without a model. A model whose font is missing gives an object
    // without a label.
    static VqPObjectText* create(std::shared_ptr<VqModelObjectLabel> model);

    // Restarts the keyframes and the autohide count; a fade already started goes on.
    void reset() override;
    // The key the model's animated attributes are read under.
    virtual void setAnimationKey(int key);

    void update(float dt) override;

    CCLabelBMFont* label() const;
    float timer() const { return m_timer; }
    bool isFaded() const { return m_faded; }
    int animationKey() const { return m_animationKey; }

protected:
    explicit VqPObjectText(std::shared_ptr<VqModelObjectLabel> model);

private:
    void updateAutohide();
    void updatePlacement(CCLabelBMFont& label) const;
    // The live text the "Action" asks for; none keeps the text as built.
    std::optional<std::string> liveText() const;

    std::shared_ptr<VqModelObjectLabel> m_labelModel;
    float m_timer = 0.0f;
    bool m_faded = false;
    int m_animationKey = 0;
};
