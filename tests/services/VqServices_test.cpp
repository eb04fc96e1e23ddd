/*
 * Checks the desktop side of VqServices and VqAdController. Fullscreen switches and exit reach a
 * headless CCEGLView as window messages only when the view polls its events. Dialog callbacks and
 * ads complete at once, and screen and scene changes are logged to stderr.
 */
#include "services/VqAdController.h"
#include "services/VqServices.h"

#include "CleanRun.h"

#include "platform/CCEGLView.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Message = std::tuple<unsigned int, uintptr_t, intptr_t>;

// The window's hook on a headless view: what the services post, seen as the window
// would see it. The close is marked handled, so the run does not end.
class WindowMessagesTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        view.setWndProc([this](unsigned int message, uintptr_t wParam, intptr_t lParam, bool& processed) {
            seen.emplace_back(message, wParam, lParam);
            processed = true;
        });
    }
    // The hook runs only inside pollEvents, so this moves queued messages into seen. It returns
    // everything recorded so far, not only the new ones.
    std::vector<Message> posted()
    {
        view.pollEvents();
        return seen;
    }

    CCEGLView view;
    std::vector<Message> seen;
};

TEST_F(WindowMessagesTest, FullscreenSwitchesArePostedToTheWindow)
{
    VqServices::sharedInstance()->setFullscreen(true);
    VqServices::sharedInstance()->setFullscreen(false);
    // wParam carries the requested state, 1 for fullscreen and 0 for windowed, with lParam 0.
    EXPECT_EQ(posted(), (std::vector<Message>{{kCCMessageSwitchFullscreen, 1, 0}, {kCCMessageSwitchFullscreen, 0, 0}}));
}

TEST_F(WindowMessagesTest, ExitLogsAndPostsTheClose)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // exitGame writes Exit with a newline to stderr and Doing exit... with no newline to stdout,
    // then only queues the close message.
    exitGame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Exit\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Doing exit...");
    EXPECT_TRUE(seen.empty()) << "the close waits for the run loop";
    EXPECT_EQ(posted(), (std::vector<Message>{{kCCMessageClose, 0, 0}}));
}

// Collects every answer it is given, so the test can count how many callbacks actually ran.
class Asker : public CCObject {
public:
    void answer(bool yes) { answers.push_back(yes); }
    std::vector<bool> answers;
};

// A desktop without dialogs or ads: questions are answered yes at once, and each ad
// completes at once as one that could not be shown.
class ServicesTest : public CleanRunTest {};

TEST_F(ServicesTest, DialogsAndAdsCompleteAtOnce)
{
    Asker asker;
    // Only the call with both a target and a method gets an answer. A null target or a null method
    // answers nothing, which leaves a single yes.
    VqServices::sharedInstance()->setCallback("Erase?", &asker, static_cast<VqServices::Answer>(&Asker::answer));
    VqServices::sharedInstance()->setCallback("Erase?", nullptr, static_cast<VqServices::Answer>(&Asker::answer));
    VqServices::sharedInstance()->setCallback("Erase?", &asker, nullptr);
    EXPECT_EQ(asker.answers, std::vector<bool>{true});

    int interstitialDone = 0;
    // A null completion is accepted and runs nothing, so the counter ends at 1.
    VqAdController::sharedInstance()->showInterstitial([&] { ++interstitialDone; });
    VqAdController::sharedInstance()->showInterstitial(nullptr);
    EXPECT_EQ(interstitialDone, 1);

    std::vector<std::pair<bool, bool>> rewards;
    // The rewarded-video callback runs before the call returns, with shown and rewarded both
    // false.
    VqAdController::sharedInstance()->showRewardedVideo([&](bool shown, bool rewarded) {
        rewards.emplace_back(shown, rewarded);
    });
    EXPECT_EQ(rewards, (std::vector<std::pair<bool, bool>>{{false, false}}));
    VqAdController::sharedInstance()->showBanner();
    EXPECT_FALSE(VqAdController::sharedInstance()->isBannerShowing());
}

TEST_F(ServicesTest, ScreenAndSceneChangesAreLogged)
{
    testing::internal::CaptureStderr();
    VqServices& services = *VqServices::sharedInstance();
    // Each change is logged as one stderr line, prefixed [VqServices] and giving the kind of
    // change and its name.
    services.screenOnEnter("Main");
    services.screenOnExit("Main");
    services.sceneOnEnter("Level 1");
    services.sceneOnExit("Level 1");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[VqServices] Screen On Enter: Main\n[VqServices] Screen On Exit: Main\n"
              "[VqServices] Scene On Enter: Level 1\n[VqServices] Scene On Exit: Level 1\n");
}

} // namespace
