#include "services/VqAdController.h"

#include <memory>

namespace {

std::unique_ptr<VqAdController>& sharedController()
{
    static std::unique_ptr<VqAdController> controller;
    return controller;
}

} // namespace

VqAdController* VqAdController::sharedInstance()
{
    std::unique_ptr<VqAdController>& controller = sharedController();
    if (!controller) {
        controller = std::make_unique<VqAdController>();
    }
    return controller.get();
}

void VqAdController::purgeSharedInstance()
{
    sharedController().reset();
}

void VqAdController::showBanner() {}

void VqAdController::hideBanner() {}

// The completion is what runs when no interstitial could be shown, which is always.
void VqAdController::showInterstitial(const std::function<void()>& completion)
{
    if (completion) {
        completion();
    }
}

// Nothing was shown, so nothing was earned.
void VqAdController::showRewardedVideo(const std::function<void(bool, bool)>& completion)
{
    if (completion) {
        completion(false, false);
    }
}
