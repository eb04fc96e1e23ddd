#include "objects/widgets/VqPObjectButton.h"

#include "screens/VqPScreen.h"

#include "catalogue/buttons/VqModelObjectButton.h"

// Contract stubs: the button's behaviour is being built.

VqPObjectButton::VqPObjectButton() = default;

VqPObjectButton::~VqPObjectButton() = default;

VqPObjectButton* VqPObjectButton::createFromModel(const std::shared_ptr<VqModelObjectButton>&, CCObject*)
{
    return nullptr;
}

VqPObjectButton* VqPObjectButton::create(std::shared_ptr<VqModelObjectButton> model, CCNode* normalImage,
                                         CCNode* selectedImage)
{
    auto* button = new VqPObjectButton();
    if (!button->initWithNormalSprite(normalImage, selectedImage, nullptr, nullptr, nullptr)) {
        button->release();
        return nullptr;
    }
    button->setModel(std::move(model));
    button->autorelease();
    return button;
}

void VqPObjectButton::setTarget(CCObject* target, SEL_MenuHandler selector)
{
    CCMenuItem::setTarget(target, selector);
}

void VqPObjectButton::setPressReleaseTarget(CCObject*, SEL_MenuHandler, SEL_MenuHandler) {}

void VqPObjectButton::keyPressed()
{
    selected();
}

void VqPObjectButton::keyReleased()
{
    unselected();
    activate();
}

void VqPObjectButton::selected()
{
    CCMenuItemSprite::selected();
}

void VqPObjectButton::unselected()
{
    CCMenuItemSprite::unselected();
}

void VqPObjectButton::activate()
{
    CCMenuItemSprite::activate();
}

void VqPObjectButton::update(float) {}

void VqPObjectButton::setModel(std::shared_ptr<VqModelObjectButton> model)
{
    m_model = std::move(model);
}

void VqPObjectButton::resetClock() {}

void VqPObjectButton::setAutohideDelay(float) {}

void VqPObjectButton::setTransitionState(int) {}

void VqPObjectButton::restartAnimation() {}

VqPScreen* VqPObjectButton::parentScreen() const
{
    for (CCNode* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* screen = dynamic_cast<VqPScreen*>(node)) {
            return screen;
        }
    }
    return nullptr;
}
