// VqAdController: the front end of the ad networks. This desktop has none, so no banner
// ever shows, interstitials complete at once and rewarded videos report no reward.
#pragma once

#include <functional>

class VqAdController {
public:
    static VqAdController* sharedInstance();
    static void purgeSharedInstance();

    void showBanner();
    void hideBanner();
    bool isBannerShowing() const { return false; }
    void showInterstitial(const std::function<void()>& completion);
    // `completion(shown, rewarded)`.
    void showRewardedVideo(const std::function<void(bool, bool)>& completion);
    void revokeConsent() {}
};
