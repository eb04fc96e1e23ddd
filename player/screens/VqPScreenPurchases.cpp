// The purchase buttons' click: which road a purchase takes.
#include "screens/VqPScreen.h"

#include "objects/widgets/VqPObjectButtonPurchase.h"
#include "services/VqAdController.h"

#include "catalogue/VqCallbackHolder.h"
#include "catalogue/buttons/VqModelObjectButtonPurchase.h"

namespace {

// The holder keeps its target after a call, so it is set again right before each use.
void buyFromStore(VqPObjectButtonPurchase& button, const std::string& storeIdentifier)
{
    if (storeIdentifier.empty()) {
        return;
    }
    VqCallbackHolder& holder = VqCallbackHolder::shared();
    holder.set(&button, &VqPObjectButtonPurchase::purchaseDidComplete);
    holder.invoke(storeIdentifier.c_str());
}

// The button stays alive until the video reports, whenever that is.
void buyWithRewardedVideo(VqPObjectButtonPurchase& button)
{
    button.retain();
    VqAdController::sharedInstance()->showRewardedVideo([&button](bool, bool rewarded) {
        if (rewarded) {
            button.purchase();
        }
        button.release();
    });
}

} // namespace

void VqPScreen::onPurchaseButton(CCObject* sender)
{
    auto* button = dynamic_cast<VqPObjectButtonPurchase*>(sender);
    const auto model = button != nullptr ? modelCast<VqModelObjectButtonPurchase>(button->model()) : nullptr;
    if (!model) {
        return;
    }
    const std::string& method = model->purchaseMethod();
    if (method == "kInAppPurchase") {
        buyFromStore(*button, model->storeIdentifier());
    } else if (method == "kRewardedVideos") {
        buyWithRewardedVideo(*button);
    } else {
        button->purchase();
    }
}
