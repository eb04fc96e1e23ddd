// The ad controller on this desktop: the network lists built from a written game's
// general settings, the order kept for the next start, and every request taking its
// fallback at once (no network ever loads here).
#include "services/VqAdController.h"
#include "services/VqLoadingMark.h"
#include "services/VqPSettingsController.h"

#include "../model/loading/LoadingTestSupport.h"

#include "catalogue/settings/VqModelGeneralSettings.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace loading_test;

namespace {

using Lines = std::vector<std::string>;
using Networks = VqAdController::Networks;

// Order for "Unknown": two remote-placed networks around "beta", and a name whose SDK
// entry is for another platform. "advyn-a" has every format, "beta" interstitials only,
// "advyn-c" none.
std::string adGame(const std::string& platformValues)
{
    // Settings 1 lists the four SDK models as its children. The platform values are spliced in as
    // raw text, so callers pass a JSON object. The fourth SDK is for Android, so on this platform
    // "missing" has no model, which start-up logs as an error.
    return R"({"models": {
      "VqModelGeneralSettings": [{"id": 1, "children": [10, 11, 12, 13],
          "attributes": {"User ID": "ads-test", "Last ID": {"type": "uint", "value": 100}},
          "platformSpecificValues": )" + platformValues + R"(}],
      "VqModelSdk": [
        {"id": 10, "attributes": {"Platform": "Unknown", "GroupId": "ads", "SdkId": "advyn-a",
                                  "SupportedFormats": "Banner,Interstitial,Rewarded Video"}},
        {"id": 11, "attributes": {"Platform": "Unknown", "GroupId": "ads", "SdkId": "beta",
                                  "SupportedFormats": "Interstitial"}},
        {"id": 12, "attributes": {"Platform": "Unknown", "GroupId": "ads", "SdkId": "advyn-c"}},
        {"id": 13, "attributes": {"Platform": "Android", "GroupId": "ads", "SdkId": "missing",
                                  "SupportedFormats": "Banner"}}]}})";
}

// Names all four SDK ids, with "missing" last, for the platform this desktop reports.
const char kOrderForUnknown[] = R"({"Unknown": {"adNetworkOrder": "advyn-a,beta,advyn-c,missing"}})";

// Splits on newlines; a final newline adds no empty line, and empty text gives no lines.
Lines linesOf(const std::string& text)
{
    Lines lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The log lines `run` wrote to standard error.
Lines logOf(const std::function<void()>& run)
{
    // Googletest allows only one stderr capture at a time, so logOf must not be called inside
    // another capture.
    testing::internal::CaptureStderr();
    run();
    return linesOf(testing::internal::GetCapturedStderr());
}

VqAdController& ads()
{
    return *VqAdController::sharedInstance();
}

VqPSettingsController& progress()
{
    return *VqPSettingsController::sharedInstance();
}

class AdControllerTest : public LoadingTest {
protected:
    void loadGame(const std::string& platformValues)
    {
        // The folder is kept in the fixture so it outlives the load; a second call replaces, and
        // so drops, the previous one.
        m_game.emplace(adGame(platformValues));
        useGame(*m_game);
        // A failing assertion here returns from this helper only, not from the test that called
        // it.
        ASSERT_TRUE(startUp());
        loadAll();
        // As after the start-up load, so the kept order can be saved.
        vqSetLoadingFinished(true);
        // Building the settings controller here, inside a discarded capture, keeps its log lines
        // out of the logs the tests compare.
        logOf([] { progress(); });
    }
    // The controller built and its networks set up, out of sight of the test's log.
    void startAds()
    {
        logOf([] { ads().initAdNetworks(); });
    }

private:
    std::optional<GameFolder> m_game;
};

TEST_F(AdControllerTest, StartUpTakesTheLastKnownOrderElseTheSettingsAndLogsEachStep)
{
    // The controller's construction lines come first in every case, so the controller must be
    // built inside the compared capture; resetProcessState before each case makes that so.
    const Lines construction = {"[VqAdController] warning: unknown platform",
                                "[VqAdController] _isInterstitialVisible=false"};
    // No remote configuration loads here, so every start-up logs this failure before the lines of
    // its case.
    const Lines remoteFailure = {"[VqAdController] initAdNetworks",
                                 "[VqAdController] warning: unable to update network priority from remote config",
                                 "Error: advyn-vungle,advyn-applovin"};
    // In case two, the settings order advyn-a,beta,advyn-c,missing with last known advyn-c,advyn-a
    // puts advyn-c in the first remote place and advyn-a in the second, giving
    // advyn-c,beta,advyn-a,missing. Since advyn-c has no formats, interstitials become beta then
    // advyn-a.
    const struct {
        const char* what;
        std::string platformValues;
        std::string lastKnown;
        Lines log;
        Networks all, banner, interstitial, rewarded;
        std::string keptOrder;
    } cases[] = {
        {"the settings' order",
         kOrderForUnknown,
         "",
         {"[Ad Controller] Ad network order from settings: advyn-a,beta,advyn-c,missing",
          "[Ad Controller] General settings children: 4",
          "[Ad Controller] Found SDK - Platform: Unknown, Ad Network: advyn-a",
          "[Ad Controller] Found SDK - Platform: Unknown, Ad Network: beta",
          "[Ad Controller] Found SDK - Platform: Unknown, Ad Network: advyn-c",
          "[Ad Controller] ERROR: didn't find model for missing",
          "[VqAdController] no need to init network advyn-a", "[VqAdController] no need to init network beta",
          "[VqAdController] no need to init network advyn-c"},
         {"advyn-a", "beta", "advyn-c"},
         {"advyn-a"},
         {"advyn-a", "beta"},
         {"advyn-a"},
         ""},
        {"the last known order moves the remote-placed networks",
         kOrderForUnknown,
         R"("advyn-c,advyn-a")",
         {"[VqAdController] ...using last known config", "[VqPSettingsController] - save for gameId: ",
          "[VqPSettingsController] - save complete", "[Ad Controller] General settings children: 4",
          "[Ad Controller] Found SDK - Platform: Unknown, Ad Network: advyn-c",
          "[Ad Controller] Found SDK - Platform: Unknown, Ad Network: beta",
          "[Ad Controller] Found SDK - Platform: Unknown, Ad Network: advyn-a",
          "[Ad Controller] ERROR: didn't find model for missing",
          "[VqAdController] no need to init network advyn-c", "[VqAdController] no need to init network beta",
          "[VqAdController] no need to init network advyn-a"},
         {"advyn-c", "beta", "advyn-a"},
         {"advyn-a"},
         {"beta", "advyn-a"},
         {"advyn-a"},
         R"("advyn-c,beta,advyn-a,missing")"},
        {"no order for this platform",
         R"({"iOS": {"adNetworkOrder": "advyn-a"}})",
         "",
         {"[Ad Controller] Ad network order from settings: ", "[Ad Controller] General settings children: 4"},
         {},
         {},
         {},
         {},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        loadGame(c.platformValues);
        // initAdNetworks reads the last known order, so it is set first; the empty string in the
        // first and third cases leaves the settings' order in force.
        progress().setAdNetworkOrder(c.lastKnown);

        Lines expected = construction;
        expected.insert(expected.end(), remoteFailure.begin(), remoteFailure.end());
        expected.insert(expected.end(), c.log.begin(), c.log.end());
        EXPECT_EQ(logOf([] { ads().initAdNetworks(); }), expected);
        EXPECT_EQ(ads().platformName(), "Unknown");
        EXPECT_EQ(ads().allNetworks(), c.all);
        EXPECT_EQ(ads().bannerNetworks(), c.banner);
        EXPECT_EQ(ads().interstitialNetworks(), c.interstitial);
        EXPECT_EQ(ads().rewardedVideoNetworks(), c.rewarded);
        // An empty keptOrder means start-up saves nothing new, so the kept order must still equal
        // the last known one.
        EXPECT_EQ(progress().adNetworkOrder(), c.keptOrder.empty() ? c.lastKnown : c.keptOrder);
    }
}

// No network ever loads here: each request is logged, takes its fallback and answers
// false. Removed ads refuse banners and interstitials, never rewarded videos.
TEST_F(AdControllerTest, RequestsTakeTheirFallbackAtOnce)
{
    // Records what the callbacks receive: interstitial runs as a count, and rewarded runs as
    // (shown, rewarded) pairs.
    struct Calls {
        int interstitial = 0;
        std::vector<std::pair<bool, bool>> rewarded;
    };
    // Each request is wrapped to return a bool; for a banner, that is whether one shows after the
    // request.
    const std::function<bool(Calls&)> banner = [](Calls&) {
        ads().showBanner();
        return ads().isBannerShowing();
    };
    const std::function<bool(Calls&)> interstitial = [](Calls& calls) {
        return ads().showInterstitial([&calls] { ++calls.interstitial; });
    };
    const std::function<bool(Calls&)> rewardedVideo = [](Calls& calls) {
        return ads().showRewardedVideo([&calls](bool shown, bool rewarded) { calls.rewarded.emplace_back(shown, rewarded); });
    };
    const std::vector<std::pair<bool, bool>> noReward = {{false, false}};
    // With ads removed, a banner or interstitial is refused without a callback, but a rewarded
    // video still tries advyn-a and calls back once with (false, false). With ads not removed, the
    // interstitial's fallback runs its callback once.
    const struct {
        const char* what;
        bool withNetworks;
        bool adsRemoved;
        // Held by reference; the three request functions above outlive this table.
        const std::function<bool(Calls&)>& request;
        Lines log;
        int interstitialCalls;
        std::vector<std::pair<bool, bool>> rewardedCalls;
    } cases[] = {
        {"banner, ads removed", true, true, banner, {"[VqAdController] Call for showBanner(), but ads have been removed"}, 0, {}},
        {"interstitial, ads removed", true, true, interstitial,
         {"[VqAdController] Call for showInterstitial(), but ads have been removed"}, 0, {}},
        {"rewarded video, ads removed", true, true, rewardedVideo,
         {"[VqAdController] rewarded video from advyn-a is not ready (None); continuing",
          "[VqAdController] no rewarded videos were ready to show"},
         0, noReward},
        {"interstitial, empty lists", false, false, interstitial,
         {"[VqAdController] no interstitials were ready to show"}, 1, {}},
        {"rewarded video, empty lists", false, false, rewardedVideo,
         {"[VqAdController] no rewarded videos were ready to show"}, 0, noReward},
        {"banner, empty lists", false, false, banner,
         {"[VqAdController] no banners were ready to show (reset and start preloading new ones)",
          "[VqAdController] preloadBanners"},
         0, {}},
        {"banner, networks not loaded", true, false, banner,
         {"[VqAdController] banner from advyn-a is not ready (None); continuing",
          "[VqAdController] no banners were ready to show (reset and start preloading new ones)",
          "[VqAdController] preloadBanners",
          "[VqAdController] preloadBanners advyn-a is in an unknown/unexpected loadstate; skipping"},
         0, {}},
        {"interstitial, networks not loaded", true, false, interstitial,
         {"[VqAdController] interstitial from advyn-a is not ready (None); continuing",
          "[VqAdController] interstitial from beta is not ready (None); continuing",
          "[VqAdController] no interstitials were ready to show"},
         1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        loadGame(kOrderForUnknown);
        // Without networks the controller is only built, leaving its network lists empty; with
        // them, initAdNetworks fills the lists from the loaded game.
        if (c.withNetworks) {
            startAds();
        } else {
            logOf([] { ads(); });
        }
        progress().setRemoveAds(c.adsRemoved);

        Calls calls;
        // Starts true, so the false checked below must come from the request.
        bool answer = true;
        EXPECT_EQ(logOf([&] { answer = c.request(calls); }), c.log);
        EXPECT_FALSE(answer);
        EXPECT_EQ(calls.interstitial, c.interstitialCalls);
        EXPECT_EQ(calls.rewarded, c.rewardedCalls);
        // After any case, neither any network nor advyn-a by name reports a rewarded video ready.
        EXPECT_FALSE(ads().isRewardedVideoReady());
        EXPECT_FALSE(ads().isRewardedVideoReady("advyn-a"));
    }
}

// An interstitial callback that asks for the next interstitial runs while the request
// that called it still holds it; its captures must outlive the nested request.
TEST_F(AdControllerTest, ACallbackMayAskForTheNextAdAndNoCallbackStaysStored)
{
    loadGame(kOrderForUnknown);
    startAds();
    int runs = 0;
    std::string seenAfterNested;
    testing::internal::CaptureStderr();
    // The 64-character capture is longer than the short-string buffer of common standard
    // libraries, so it lives on the heap. Reading it after the nested request shows whether the
    // outer callback was kept alive.
    ads().showInterstitial([&runs, &seenAfterNested, capture = std::string(64, 'c')] {
        // Only the first run nests a request, so the count ends at 2: the outer callback plus the
        // nested one's fallback.
        if (++runs == 1) {
            ads().showInterstitial([&runs] { ++runs; });
        }
        seenAfterNested = capture;
    });
    // The captured log is dropped; only the counts and the copied capture are checked.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(seenAfterNested, std::string(64, 'c'));
    // After both fallbacks have run, the controller holds no interstitial callback.
    EXPECT_FALSE(ads().hasInterstitialCallback());

    int rewardedRuns = 0;
    logOf([&] {
        // The rewarded path repeats the check, comparing the capture inside the callback after the
        // nested request has returned.
        ads().showRewardedVideo([&rewardedRuns, capture = std::string(64, 'r')](bool, bool) {
            if (++rewardedRuns == 1) {
                ads().showRewardedVideo([&rewardedRuns](bool, bool) { ++rewardedRuns; });
            }
            EXPECT_EQ(capture, std::string(64, 'r'));
        });
    });
    EXPECT_EQ(rewardedRuns, 2);
    EXPECT_FALSE(ads().hasRewardedVideoCallback()) << "a callback that captures a gone caller would stay";
}

// The remote-placed ("advyn-") entries of the settings' order take the names of the
// text that the order holds, in the text's order; the rest keep their places.
TEST_F(AdControllerTest, PrioritisingFillsTheRemotePlacesAndStopsWhenNoneIsLeft)
{
    // In the first case, base advyn-a,xy,advyn-b with text advyn-b,advyn-c gives the first remote
    // place advyn-b and keeps xy. advyn-c is skipped as unknown, and the second place is dropped
    // for want of a name, giving advyn-b,xy. In the third case, xy fills the only remote place and
    // advyn-a is left over, giving xy,xy.
    const struct {
        const char* what;
        const char* base;
        std::string text;
        std::string kept;
    } cases[] = {
        {"an unknown name is skipped, an unfilled place dropped", "advyn-a,xy,advyn-b", "advyn-b,advyn-c",
         R"("advyn-b,xy")"},
        // Names shorter than two characters are dropped with the unfilled places.
        {"a one-character name", "advyn-a,x,advyn-b", "advyn-b,advyn-c", R"("advyn-b")"},
        {"more names than places", "advyn-a,xy", "xy,advyn-a", R"("xy,xy")"},
        {"no remote places", "xy,zw", "zw,xy", R"("xy,zw")"},
        {"no order for the platform", nullptr, "xy", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetProcessState();
        // The settings are built straight from a dictionary, with no game folder; a null base
        // leaves the platform dictionary empty.
        CCDictionary* platforms = CCDictionary::create();
        if (c.base) {
            CCDictionary* values = CCDictionary::create();
            values->setObject(CCString::create(c.base), "adNetworkOrder");
            platforms->setObject(values, "Unknown");
        }
        CCDictionary* form = CCDictionary::create();
        form->setObject(platforms, "platformSpecificValues");
        VqModelGeneralSettings::sharedInstance()->initWithDictionary(form);
        // The controller is built in a discarded capture, so the compared log holds only the lines
        // from prioritizeNetworks.
        logOf([] { ads(); });

        const Lines log = logOf([&] { ads().prioritizeNetworks(c.text); });
        EXPECT_EQ(progress().adNetworkOrder(), c.kept);
        // Only the case without an order logs, exactly once, that there is nothing to prioritise.
        EXPECT_EQ(std::count(log.begin(), log.end(), "[VqAdController] no networks to prioritize"), c.base ? 0 : 1);
    }
}

// States 0 to 4 have names; any other value, negative included, is named with its number.
TEST(AdController, LoadStateNamesAndSplitting)
{
    const std::pair<int, const char*> states[] = {{0, "None"},    {1, "Waiting"}, {2, "Loading"}, {3, "Failed"},
                                                  {4, "Loaded"}, {7, "WARNING_UNKNOWN_STATE_#7"},
                                                  {-1, "WARNING_UNKNOWN_STATE_#-1"}};
    for (const auto& [state, name] : states) {
        EXPECT_EQ(VqAdController::loadStateName(state), name) << state;
    }
    // Empty text gives no pieces, and a trailing separator adds no empty piece, but leading and
    // inner empty pieces are kept, so "a,,b" gives three.
    const std::pair<std::string, std::vector<std::string>> splits[] = {
        {"a,b", {"a", "b"}}, {"", {}}, {"a,,b", {"a", "", "b"}}, {"a,", {"a"}}, {",a", {"", "a"}}};
    for (const auto& [text, pieces] : splits) {
        EXPECT_EQ(splitString(text, ','), pieces) << text;
    }
}

// While music is muted, ending an ad's pause leaves the paused flag set; once music is unmuted,
// the same call clears it.
TEST_F(AdControllerTest, MusicPausedForAnAdStaysPausedWhileMuted)
{
    logOf([] { ads(); });
    progress().setMusicMuted(true);
    ads().pauseMusicForAd(true);
    ads().pauseMusicForAd(false);
    EXPECT_TRUE(ads().isMusicPausedForAd()) << "muted music is not resumed";
    EXPECT_TRUE(progress().isMusicMuted());

    progress().setMusicMuted(false);
    ads().pauseMusicForAd(false);
    EXPECT_FALSE(ads().isMusicPausedForAd());
}

} // namespace
