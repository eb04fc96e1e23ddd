/*
 * The ad controller's show paths ask the networks of a kind in list order through
 * showFromFirstLoaded, then start a reset preload of that kind whether or not an ad showed.
 * Full-screen ads pause the music before the platform call and resume it when the call fails. The
 * two visible flags keep a second full-screen request from starting. When nothing shows, the
 * stored callback is taken out and run as the fallback.
 */
#include "services/VqAdController.h"

#include "services/VqAdPlatform.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"
#include "services/VqServices.h"

#include "audio/SimpleAudioEngine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

std::unique_ptr<VqAdController>& sharedController()
{
    // Made on the first sharedInstance call; after purgeSharedInstance the next call builds a
    // fresh controller.
    static std::unique_ptr<VqAdController> controller;
    return controller;
}

VqAdPlatform& platform()
{
    return *VqAdPlatform::sharedInstance();
}

bool adsRemoved()
{
    return VqPSettingsController::sharedInstance()->isRemoveAds();
}

std::string platformForStore(const char* store)
{
    // Exact, case-sensitive matches: any other store name logs a warning and yields "Unknown".
    if (std::strcmp(store, "Apple iOS App Store") == 0) {
        return "iOS";
    }
    if (std::strcmp(store, "Google Play Store") == 0) {
        return "Android";
    }
    VqLog("[VqAdController] warning: unknown platform");
    return "Unknown";
}

// Asks the networks in order, skipping those not loaded; true once `show` succeeded.
// `kind` ("banner", "interstitial", "rewarded video") names the ad in the log lines.
bool showFromFirstLoaded(const VqAdController::Networks& networks, const char* kind,
                         const std::function<bool(const std::string&)>& show)
{
    for (const std::string& network : networks) {
        const int state = platform().loadState(network);
        // A network that is waiting, loading or failed, or that reports an unknown state, is
        // skipped rather than waited for.
        if (state != VqAdController::kLoaded) {
            VqLog("[VqAdController] %s from %s is not ready (%s); continuing", kind, network.c_str(),
                  VqAdController::loadStateName(state).c_str());
            continue;
        }
        if (show(network)) {
            return true;
        }
        // A failed show moves on to the next network; an empty list, or one with no success,
        // returns false.
        VqLog("[VqAdController] show %s from %s failed; continuing", kind, network.c_str());
    }
    return false;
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

VqAdController::VqAdController() : m_platformName(platformForStore(VqServices::sharedInstance()->storeName()))
{
    VqLog("[VqAdController] _isInterstitialVisible=false");
}

std::string VqAdController::loadStateName(int state)
{
    static const char* const kNames[] = {"None", "Waiting", "Loading", "Failed", "Loaded"};
    // Indexes kNames directly, so the LoadState values 0 to 4 must stay in the array's order; 7,
    // for example, gives "WARNING_UNKNOWN_STATE_#7".
    if (state >= 0 && state <= kLoaded) {
        return kNames[state];
    }
    return "WARNING_UNKNOWN_STATE_#" + std::to_string(state);
}

void VqAdController::showBanner()
{
    if (adsRemoved()) {
        VqLog("[VqAdController] Call for showBanner(), but ads have been removed");
        return;
    }
    // While any network already shows a banner, no other is asked for and no preload starts.
    if (isBannerShowing()) {
        VqLog("[VqAdController] banner is already showing");
        return;
    }
    const bool shown = showFromFirstLoaded(m_bannerNetworks, "banner", [](const std::string& network) {
        if (!platform().showBanner(network)) {
            return false;
        }
        VqLog("[VqAdController] banner from %s did show (reset and start preloading new ones where possible)",
              network.c_str());
        return true;
    });
    if (!shown) {
        VqLog("[VqAdController] no banners were ready to show (reset and start preloading new ones)");
    }
    // Runs whether or not a banner showed, resetting every banner network.
    preloadBanners(true);
}

void VqAdController::hideBanner()
{
    for (const std::string& network : m_bannerNetworks) {
        platform().hideBanner(network);
    }
}

bool VqAdController::isBannerShowing() const
{
    return std::any_of(m_bannerNetworks.begin(), m_bannerNetworks.end(),
                       [](const std::string& network) { return platform().isBannerVisible(network); });
}

bool VqAdController::showInterstitial(const InterstitialCallback& callback)
{
    if (adsRemoved()) {
        VqLog("[VqAdController] Call for showInterstitial(), but ads have been removed");
        return false;
    }
    // Either flag blocks the request: an interstitial is refused while a rewarded video shows, and
    // on refusal the callback does not run.
    if (m_interstitialVisible || m_rewardedVideoVisible) {
        VqLog("[VqAdController] can't show an interstitial right now: a full screen ad is already being displayed");
        return false;
    }
    // Stored before trying: it stays when an ad shows and is taken out below when none does.
    m_interstitialCallback = callback;
    if (showFullScreenAd(m_interstitialNetworks, "interstitial", &VqAdPlatform::showInterstitial)) {
        preloadInterstitials(true);
        m_interstitialVisible = true;
        VqLog("[VqAdController] _isInterstitialVisible=true");
        return true;
    }
    // Taken out before the call: the callback may ask for the next interstitial, which
    // stores its own callback over this one.
    InterstitialCallback pending = std::exchange(m_interstitialCallback, nullptr);
    if (pending) {
        pending();
    }
    VqLog("[VqAdController] no interstitials were ready to show");
    preloadInterstitials(true);
    return false;
}

bool VqAdController::showRewardedVideo(const RewardedVideoCallback& callback)
{
    if (m_interstitialVisible || m_rewardedVideoVisible) {
        VqLog("[VqAdController] can't show a rewarded video right now: a full screen ad is already being displayed");
        return false;
    }
    m_rewardedVideoCallback = callback;
    if (showFullScreenAd(m_rewardedVideoNetworks, "rewarded video", &VqAdPlatform::showRewardedVideo)) {
        preloadRewardedVideos(true);
        m_rewardedVideoVisible = true;
        return true;
    }
    // Not kept after the call: the callback captures its caller, which may be gone by
    // the next request.
    RewardedVideoCallback pending = std::exchange(m_rewardedVideoCallback, nullptr);
    if (pending) {
        // (false, false): nothing was shown and nothing was rewarded.
        pending(false, false);
    }
    VqLog("[VqAdController] no rewarded videos were ready to show");
    preloadRewardedVideos(true);
    return false;
}

bool VqAdController::isRewardedVideoReady(const std::string& network) const
{
    if (!network.empty()) {
        // A named network is checked on its own, even when it is not in the rewarded-video list.
        return platform().loadState(network) == kLoaded;
    }
    return std::any_of(m_rewardedVideoNetworks.begin(), m_rewardedVideoNetworks.end(),
                       [](const std::string& name) { return platform().loadState(name) == kLoaded; });
}

bool VqAdController::showFullScreenAd(const Networks& networks, const char* kind,
                                      bool (VqAdPlatform::*show)(const std::string&))
{
    return showFromFirstLoaded(networks, kind, [this, show](const std::string& network) {
        // Paused before the platform call; if the call fails the music resumes, so the next
        // network in the loop pauses it again.
        pauseMusicForAd(true);
        if ((platform().*show)(network)) {
            return true;
        }
        pauseMusicForAd(false);
        return false;
    });
}

void VqAdController::revokeConsent()
{
    platform().revokeConsent();
}

void VqAdController::pauseMusicForAd(bool pause)
{
    // The flag pairs pause with resume: a second pause does nothing, and so does a resume with no
    // pause before it. While the music is muted the flag stays set, so a later resume call can
    // still resume it.
    if (pause && !m_musicPausedForAd) {
        m_musicPausedForAd = true;
        SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    } else if (!pause && m_musicPausedForAd && !VqPSettingsController::sharedInstance()->isMusicMuted()) {
        m_musicPausedForAd = false;
        SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    }
}
