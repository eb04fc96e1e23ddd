#include "services/VqAdController.h"

// Contract stubs: the ads front end is being built.

VqAdController* VqAdController::sharedInstance()
{
    static VqAdController controller;
    return &controller;
}

void VqAdController::purgeSharedInstance() {}

void VqAdController::showBanner() {}

void VqAdController::hideBanner() {}

void VqAdController::showInterstitial(const std::function<void()>&) {}

void VqAdController::showRewardedVideo(const std::function<void(bool, bool)>&) {}
