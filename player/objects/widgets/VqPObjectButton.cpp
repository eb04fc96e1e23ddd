#include "objects/widgets/VqPObjectButton.h"

#include "screens/VqPScreen.h"

#include "catalogue/buttons/VqModelObjectButton.h"

VqPObjectButton::VqPObjectButton(std::shared_ptr<VqModelObjectButton> model) : m_model(std::move(model)) {}

VqPObjectButton* VqPObjectButton::create(std::shared_ptr<VqModelObjectButton> model, CCNode* normalImage,
                                         CCNode* selectedImage)
{
    auto* button = new VqPObjectButton(std::move(model));
    if (!button->initWithNormalSprite(normalImage, selectedImage, nullptr, nullptr, nullptr)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

void VqPObjectButton::keyPressed()
{
    selected();
}

void VqPObjectButton::keyReleased()
{
    unselected();
    activate();
}

VqPScreen* VqPObjectButton::parentScreen() const
{
    for (CCNode* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* screen = dynamic_cast<VqPScreen*>(node)) {
            return screen;
        }
    }
    return nullptr;
}
