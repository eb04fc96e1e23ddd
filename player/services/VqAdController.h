// VqAdController: the front end of the ad networks. It orders the networks the game
// names for this platform, keeps them loading and shows an ad of a kind from the first
// network that has one ready, all through VqAdPlatform. This desktop's platform layer
// never loads an ad, so no banner shows, and every interstitial and rewarded-video
// request takes its fallback at once: the callback runs before the request returns.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

class VqAdPlatform;

class VqAdController {
public:
    using InterstitialCallback = std::function<void()>;
    // (shown, rewarded).
    using RewardedVideoCallback = std::function<void(bool, bool)>;
    using Networks = std::vector<std::string>;
    // A network's load state as the platform layer reports it.
    enum LoadState : int { kNone, kWaiting, kLoading, kFailed, kLoaded };

    static VqAdController* sharedInstance();
    static void purgeSharedInstance();

    VqAdController();

    // "None", "Waiting", "Loading", "Failed", "Loaded" for 0 to 4, else
    // "WARNING_UNKNOWN_STATE_#<state>".
    static std::string loadStateName(int state);

    // The start-up road: the remote order (or the last known one), the lists rebuilt
    // from the general settings, the networks initialised.
    void initAdNetworks();
    void fetchRemoteConfig();
    void onRemoteConfig(bool ok, const std::string& text);
    // Moves the names of `text` into the places of the settings' "advyn-" networks and
    // keeps the result, quoted, as the settings controller's ad network order.
    void prioritizeNetworks(const std::string& text);
    // Appends the networks of the known order to the lists, then initialises them.
    void loadNetworkOrder();
    void initNetworks();
    void reinitNetwork();

    // `reset` first resets every network of the kind.
    void preloadBanners(bool reset);
    void preloadInterstitials(bool reset);
    void preloadRewardedVideos(bool reset);

    void showBanner();
    void hideBanner();
    bool isBannerShowing() const;
    // `callback` (may be empty) runs when no interstitial could be shown; true when one was.
    bool showInterstitial(const InterstitialCallback& callback);
    // Offered even when ads were removed; with none shown `callback` gets (false, false).
    bool showRewardedVideo(const RewardedVideoCallback& callback);
    // Any rewarded-video network when `network` is empty.
    bool isRewardedVideoReady(const std::string& network = "") const;
    void revokeConsent();

    // Pauses the background music while a full-screen ad shows; the music resumes only
    // when it is not muted, else it stays marked as paused for the ad.
    void pauseMusicForAd(bool pause);
    bool isMusicPausedForAd() const { return m_musicPausedForAd; }

    const std::string& platformName() const { return m_platformName; }
    const Networks& allNetworks() const { return m_allNetworks; }
    const Networks& bannerNetworks() const { return m_bannerNetworks; }
    const Networks& interstitialNetworks() const { return m_interstitialNetworks; }
    const Networks& rewardedVideoNetworks() const { return m_rewardedVideoNetworks; }
    bool hasInterstitialCallback() const { return static_cast<bool>(m_interstitialCallback); }
    bool hasRewardedVideoCallback() const { return static_cast<bool>(m_rewardedVideoCallback); }

private:
    // One of the three preloads; only the banners' is logged.
    void preload(const Networks& networks, bool reset, bool logged);
    void addNetwork(const std::string& name);
    // The first loaded network that shows its ad through `show`, with the music paused
    // while it shows.
    bool showFullScreenAd(const Networks& networks, const char* kind, bool (VqAdPlatform::*show)(const std::string&));
    // The order to build the lists from: the last known one unquoted, else the settings'.
    std::string networkOrder() const;

    // Ads of a kind kept ready or loading.
    static constexpr int kAdsToKeep = 2;

    Networks m_allNetworks;
    Networks m_bannerNetworks;
    Networks m_interstitialNetworks;
    Networks m_rewardedVideoNetworks;
    std::string m_platformName;
    bool m_musicPausedForAd = false;
    // Set when a full-screen ad showed; while one is set no other is asked for.
    bool m_interstitialVisible = false;
    bool m_rewardedVideoVisible = false;
    RewardedVideoCallback m_rewardedVideoCallback;
    InterstitialCallback m_interstitialCallback;
};

// The pieces of `text` between `delimiter`s, in order; a trailing delimiter ends the
// last piece, and an empty text has none.
std::vector<std::string> splitString(const std::string& text, char delimiter);
