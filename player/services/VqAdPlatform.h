// VqAdPlatform: the layer between the ad controller and the ad networks' own libraries.
// This desktop links no such library, so every operation answers at once: the remote
// configuration fails, no network is ever loading, loaded or visible, and nothing is
// shown. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

class VqAdPlatform {
public:
    using Configuration = std::map<std::string, std::string>;
    // (ok, text): the remote network order, or the reason it could not be fetched.
    using RemoteConfigAnswer = std::function<void(bool, const std::string&)>;

    static VqAdPlatform* sharedInstance();
    static void purgeSharedInstance();

    void advynNetworks(const RemoteConfigAnswer& answer);

    bool shouldInitNetwork(const std::string&) const { return m_initialised; }
    void initNetwork(const std::string&, const Configuration&) { m_initialised = true; }
    void reinitNetwork(const std::string&, const Configuration&) {}

    // The ad controller's load states (VqAdController::loadStateName): always "None".
    int loadState(const std::string&) const { return 0; }
    void startLoading(const std::string&) {}
    void reset(const std::string&) {}
    void hideBanner(const std::string&) {}
    void revokeConsent() {}

    bool isBannerVisible(const std::string&) const { return false; }
    bool showBanner(const std::string&) { return false; }
    bool showInterstitial(const std::string&) { return false; }
    bool showRewardedVideo(const std::string&) { return false; }

private:
    bool m_initialised = false;
};
