// The ad controller's start-up road (the network order, the lists and the networks'
// initialisation) and the preloads that keep each kind of ad loading.
#include "services/VqAdController.h"

#include "services/VqAdPlatform.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "catalogue/settings/VqModelSdk.h"

#include <algorithm>
#include <sstream>

namespace {

const char kAdsGroup[] = "ads";
const char kOrderKey[] = "adNetworkOrder";
// The networks whose place in the order the remote configuration decides.
const char kRemoteNetworkPrefix[] = "advyn-";

VqAdPlatform& platform()
{
    return *VqAdPlatform::sharedInstance();
}

VqPSettingsController& settingsController()
{
    return *VqPSettingsController::sharedInstance();
}

std::shared_ptr<VqModelSdk> adSdk(const std::string& platformName, const std::string& network)
{
    return VqModelGeneralSettings::sharedInstance()->findSdk(platformName, kAdsGroup, network);
}

// The kept order is wrapped in double quotes.
std::string unquoted(const std::string& order)
{
    // Strips the first and last character when the text is longer than two, so "\"a,b\"" gives
    // "a,b"; a text of two or fewer characters, such as an empty pair of quotes, gives an empty
    // string.
    return order.size() > 2 ? order.substr(1, order.size() - 2) : std::string();
}

// Entries shorter than two characters are dropped, which removes the slots prioritizeNetworks
// emptied but left unfilled: {"a1", "", "b2"} gives "\"a1,b2\"", and a list with no kept entry
// gives "\"\"".
std::string joinedAndQuoted(const VqAdController::Networks& networks)
{
    std::string joined;
    for (const std::string& network : networks) {
        if (network.size() < 2) {
            continue;
        }
        joined += (joined.empty() ? "" : ",") + network;
    }
    return '"' + joined + '"';
}

} // namespace

// Empty pieces between two delimiters are kept ("a,,b" gives "a", "", "b"), but a trailing
// delimiter adds no piece ("a," gives only "a"), and an empty text gives no pieces.
std::vector<std::string> splitString(const std::string& text, char delimiter)
{
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    for (std::string piece; std::getline(stream, piece, delimiter);) {
        pieces.push_back(piece);
    }
    return pieces;
}

void VqAdController::initAdNetworks()
{
    VqLog("[VqAdController] initAdNetworks");
    fetchRemoteConfig();
}

void VqAdController::fetchRemoteConfig()
{
    // The answer calls back into this controller through the captured pointer, so the controller
    // must still exist when the platform answers, whether at once or later.
    platform().advynNetworks([this](bool ok, const std::string& text) { onRemoteConfig(ok, text); });
}

// Either branch ends in loadNetworkOrder, so the networks are added and initialised even when
// neither the remote nor a stored order exists; they then follow the general settings' order.
void VqAdController::onRemoteConfig(bool ok, const std::string& text)
{
    if (ok) {
        prioritizeNetworks(text);
    } else {
        VqLog("[VqAdController] warning: unable to update network priority from remote config");
        VqLog("Error: %s", text.c_str());
        const std::string& lastKnown = settingsController().adNetworkOrder();
        if (!lastKnown.empty()) {
            VqLog("[VqAdController] ...using last known config");
            // The stored order is kept quoted, so it is unquoted before being laid over the
            // current base order again.
            prioritizeNetworks(unquoted(lastKnown));
        }
    }
    loadNetworkOrder();
}

// Empties every base slot whose name starts with the remote prefix, then fills the empty slots
// left to right with the remote names that also occur in the base order. Base "a,advyn-x,advyn-y"
// and remote "advyn-y,zz,advyn-x" give "a,advyn-y,advyn-x": "zz" is skipped. Slots the remote text
// leaves unfilled are dropped when the order is joined.
void VqAdController::prioritizeNetworks(const std::string& text)
{
    const char* base = VqModelGeneralSettings::sharedInstance()->platformSpecificValue(m_platformName, kOrderKey);
    if (!base) {
        VqLog("[VqAdController] no networks to prioritize");
        return;
    }
    const Networks baseOrder = splitString(base, ',');
    Networks order = baseOrder;
    for (std::string& network : order) {
        if (network.starts_with(kRemoteNetworkPrefix)) {
            network.clear();
        }
    }
    for (const std::string& network : splitString(text, ',')) {
        if (std::find(baseOrder.begin(), baseOrder.end(), network) == baseOrder.end()) {
            continue;
        }
        const auto place = std::find(order.begin(), order.end(), std::string());
        // Once every emptied slot is filled, the remaining remote names are ignored.
        if (place == order.end()) {
            break;
        }
        *place = network;
    }
    // Stored quoted and saved, so that networkOrder prefers this order over the settings from now
    // on.
    settingsController().setAdNetworkOrder(joinedAndQuoted(order));
    settingsController().save();
}

void VqAdController::loadNetworkOrder()
{
    // This is either the stored prioritized order or the general settings' own order.
    const std::string order = networkOrder();
    VqLog("[Ad Controller] General settings children: %zu", VqModelGeneralSettings::sharedInstance()->children().size());
    // Networks are added in priority order, so every format list keeps that order for preload's
    // walk.
    for (const std::string& network : splitString(order, ',')) {
        addNetwork(network);
    }
    initNetworks();
}

std::string VqAdController::networkOrder() const
{
    // A stored order wins; without one, the settings value is used, and a missing value gives an
    // empty order and therefore no networks.
    const std::string lastKnown = unquoted(settingsController().adNetworkOrder());
    if (!lastKnown.empty()) {
        return lastKnown;
    }
    const char* fromSettings = VqModelGeneralSettings::sharedInstance()->platformSpecificValue(m_platformName, kOrderKey);
    VqLog("[Ad Controller] Ad network order from settings: %s", fromSettings ? fromSettings : "");
    return fromSettings ? fromSettings : "";
}

void VqAdController::addNetwork(const std::string& network)
{
    // A network without an SDK model under the "ads" group is logged and joins neither the full
    // list nor any format list.
    const std::shared_ptr<VqModelSdk> sdk = adSdk(m_platformName, network);
    if (!sdk) {
        VqLog("[Ad Controller] ERROR: didn't find model for %s", network.c_str());
        return;
    }
    VqLog("[Ad Controller] Found SDK - Platform: %s, Ad Network: %s", m_platformName.c_str(), network.c_str());
    m_allNetworks.push_back(network);
    const std::pair<const char*, Networks*> formats[] = {
        {"Banner", &m_bannerNetworks},
        {"Interstitial", &m_interstitialNetworks},
        {"Rewarded Video", &m_rewardedVideoNetworks},
    };
    // One network can join several format lists; a format its SDK does not support leaves that
    // list unchanged.
    for (const auto& [format, networks] : formats) {
        if (sdk->supportsFormat(format)) {
            networks->push_back(network);
        }
    }
}

void VqAdController::initNetworks()
{
    for (const std::string& network : m_allNetworks) {
        const std::shared_ptr<VqModelSdk> sdk = adSdk(m_platformName, network);
        if (!sdk) {
            VqLog("[Ad Controller] ERROR: couldn't find model for network %s", network.c_str());
        } else if (platform().shouldInitNetwork(network)) {
            platform().initNetwork(network, sdk->buildConfiguration());
        } else {
            VqLog("[VqAdController] no need to init network %s", network.c_str());
        }
    }
}

void VqAdController::reinitNetwork()
{
    for (const std::string& network : m_allNetworks) {
        VqLog("[VqAdController] reinit network %s", network.c_str());
        const std::shared_ptr<VqModelSdk> sdk = adSdk(m_platformName, network);
        if (!sdk) {
            VqLog("[Ad Controller] ERROR: couldn't find model for reinit network %s", network.c_str());
        } else if (sdk->isWrapperOnly()) {
            VqLog("[VqAdController] network %s loaded so do some preloads", sdk->sdkId().c_str());
            preloadBanners(false);
            preloadInterstitials(false);
            preloadRewardedVideos(false);
        } else {
            platform().reinitNetwork(network, sdk->buildConfiguration());
        }
    }
}

void VqAdController::preloadBanners(bool reset)
{
    preload(m_bannerNetworks, reset, true);
}

void VqAdController::preloadInterstitials(bool reset)
{
    preload(m_interstitialNetworks, reset, false);
}

void VqAdController::preloadRewardedVideos(bool reset)
{
    preload(m_rewardedVideoNetworks, reset, false);
}

// With reset set, every network of the list is reset first; then the list is walked in priority
// order. Networks that are loaded or loading are counted, waiting networks are started and
// counted, and any other state is skipped uncounted. If kAdsToKeep is 2 and the states are loaded,
// other, waiting, waiting, the first is counted, the second skipped and the third started, and the
// walk ends before the fourth.
void VqAdController::preload(const Networks& networks, bool reset, bool logged)
{
    // Only the banner call passes logged, which is why these lines name banners.
    if (logged) {
        VqLog("[VqAdController] preloadBanners");
    }
    if (reset) {
        for (const std::string& network : networks) {
            platform().reset(network);
        }
    }
    int kept = 0;
    for (const std::string& network : networks) {
        const int state = platform().loadState(network);
        if (state == kLoaded || state == kLoading) {
            if (logged) {
                VqLog("[VqAdController] preloadBanners %s is either ready or loading already", network.c_str());
            }
            ++kept;
        } else if (state == kWaiting) {
            if (logged) {
                VqLog("[VqAdController] preloadBanners %s is waiting and should begin loading", network.c_str());
            }
            platform().startLoading(network);
            ++kept;
        } else if (logged) {
            VqLog("[VqAdController] preloadBanners %s is in an unknown/unexpected loadstate; skipping", network.c_str());
        }
        // Checked after every network, so no more are started once the kept count is reached.
        if (kept >= kAdsToKeep) {
            if (logged) {
                VqLog("[VqAdController] preloadBanners enough banners are available or loading %i", kept);
            }
            return;
        }
    }
}
