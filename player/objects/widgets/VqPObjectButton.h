// VqPObjectButton: a button of a menu screen or of the game field's interface layer: an
// engine menu item with sprite images that keeps the button model it was made from, so
// screens find their buttons by the model's "Action". Clicks go to the target set with
// setTarget; selected and unselected change its look.
#pragma once

#include "menus/CCMenuItemSprite.h"

#include <memory>

class VqModelObjectButton;
class VqPScreen;

class VqPObjectButton : public CCMenuItemSprite {
public:
    // An autoreleased button showing `normalImage` and, while selected, `selectedImage`;
    // null when the images cannot make an item.
    static VqPObjectButton* create(std::shared_ptr<VqModelObjectButton> model, CCNode* normalImage,
                                   CCNode* selectedImage);

    const std::shared_ptr<VqModelObjectButton>& model() const { return m_model; }

    // Its "Keyboard Key" went down: it shows itself pressed.
    virtual void keyPressed();
    // Its "Keyboard Key" came up: it shows itself released and activates.
    virtual void keyReleased();
    // The nearest screen among its ancestors; none while it is outside a screen. Defined
    // with the screen (VqPScreen.cpp): objects do not include the screens' headers.
    VqPScreen* parentScreen() const;

protected:
    explicit VqPObjectButton(std::shared_ptr<VqModelObjectButton> model);

private:
    std::shared_ptr<VqModelObjectButton> m_model;
};
