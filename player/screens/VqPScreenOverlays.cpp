// Screens over screens, scene changes and what leaving a screen hides.
#include "screens/VqPScreen.h"

#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqNodeWalk.h"
#include "screens/VqPScreenScene.h"

#include "catalogue/buttons/VqModelObjectButtonPurchase.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"

namespace {

constexpr const char kRemoveAdsType[] = "kPurchaseRemoveAds";

// The button `node` is when it sells the removal of ads; null otherwise.
VqPObjectButton* removeAdsButton(CCNode& node)
{
    auto* button = dynamic_cast<VqPObjectButton*>(&node);
    if (button == nullptr) {
        return nullptr;
    }
    const auto purchase = modelCast<VqModelObjectButtonPurchase>(button->model());
    return purchase && purchase->type() == kRemoveAdsType ? button : nullptr;
}

} // namespace

void VqPScreen::setUiVisible(bool visible)
{
    m_uiRoot->setVisible(visible);
}

void VqPScreen::hideUiChildren()
{
    vqForEachChild(m_uiRoot, [](CCNode& child) { child.setVisible(false); });
}

void VqPScreen::addOverlayScreen(VqPScreen* screen)
{
    if (!screen->shouldShowBanner()) {
        hideAds();
    }
    m_uiRoot->setVisible(false);
    addChild(screen);
}

void VqPScreen::closeOverlay()
{
    stopBackgroundMusic();
    hideAds();
    if (VqPScreenScene* field = parentGameField()) {
        field->resumeFromOverlay();
    } else if (auto* parent = dynamic_cast<VqPScreen*>(getParent())) {
        parent->setUiVisible(true);
        parent->showAds();
    }
    removeFromParent();
}

void VqPScreen::replaceScene(CCScene* scene)
{
    if (scene == nullptr) {
        return;
    }
    unscheduleAllSelectors();
    hideUiChildren();
    auto* next = dynamic_cast<VqPScreen*>(scene->getChildByTag(0));
    if (next != nullptr && !next->shouldShowBanner()) {
        hideAds();
    }
    CCDirector::sharedDirector()->replaceScene(scene);
}

VqPScreenScene* VqPScreen::parentGameField() const
{
    return dynamic_cast<VqPScreenScene*>(getParent());
}

// Overlays stand beside the UI root, as children of the screen itself. A hidden button is
// disabled too: a purchase button that is still enabled shows itself again each frame.
void VqPScreen::hideRemoveAdsButtons()
{
    hideAds();
    vqForEachChild(m_uiRoot, [](CCNode& child) {
        if (child.getTag() != kButtonMenuTag) {
            return;
        }
        vqForEachChild(&child, [](CCNode& item) {
            if (VqPObjectButton* button = removeAdsButton(item)) {
                button->setVisible(false);
                button->setEnabled(false);
            }
        });
    });
    vqForEachChild(this, [](CCNode& child) {
        if (auto* overlay = dynamic_cast<VqPScreen*>(&child)) {
            overlay->hideRemoveAdsButtons();
        }
    });
}
