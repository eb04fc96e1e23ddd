// The application delegate: the resolution policy and design resolution it sets at
// launch, and, in runs of the demo, going to the background and back on a menu and
// during the load.
#include "FieldSettingsSupport.h"
#include "LoopingEffect.h"
#include "StartupScenario.h"
#include "TempDir.h"

#include "desktop/VqGameInputListener.h"
#include "desktop/VqWindow.h"
#include "screens/VqPScreensController.h"
#include "services/VqLoadingMark.h"
#include "services/VqPAppDelegate.h"
#include "services/VqPInputController.h"
#include "services/VqPSettingsController.h"
#include "services/VqSound.h"

#include "catalogue/settings/VqModelGeneralSettings.h"

#include "audio/AudioEngine.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCFileUtils.h"
#include "storage/CCUserDefault.h"

#include <gtest/gtest.h>

#include <ois/OISKeyboard.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace startup_test;
using namespace std::chrono_literals;

// Frame budget for each scenario run; the runs below end themselves by posting a close message a
// few frames after loading finishes.
constexpr unsigned int kFrameLimit = 20'000'000;

TEST(VqPAppDelegatePolicy, ScreenAdjustmentPicksThePolicy)
{
    // Adjustment 0 gives NoBorder, 1 FixedHeight, 2 FixedWidth, 3 picks by the window's shape, and
    // 4 or -1 give UnKnown. In portrait, 1136 / 640 = 1.775 is at least 1.77 and keeps the width,
    // while 1130 / 640 is about 1.766 and keeps the height. In landscape, 1024x768 (1.33) keeps
    // the width and 1136x640 (1.775) keeps the height.
    const struct {
        int adjustment;
        int orientation;
        CCSize window;
        ResolutionPolicy policy;
    } cases[] = {
        {0, 1, {1136, 640}, kResolutionNoBorder},
        {1, 1, {1136, 640}, kResolutionFixedHeight},
        {2, 0, {640, 1136}, kResolutionFixedWidth},
        // Portrait: tall windows (height / width at least 1.77) keep the width.
        {3, 0, {640, 1136}, kResolutionFixedWidth},
        {3, 0, {640, 1130}, kResolutionFixedHeight},
        // Landscape and any other orientation: narrow windows keep the width.
        {3, 1, {1136, 640}, kResolutionFixedHeight},
        {3, 1, {1024, 768}, kResolutionFixedWidth},
        {3, 2, {1024, 768}, kResolutionFixedWidth},
        {4, 1, {1136, 640}, kResolutionUnKnown},
        {-1, 1, {1136, 640}, kResolutionUnKnown},
    };
    // The trace labels a failure with adjustment, orientation and window size.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adjustment << " " << c.orientation << " " << c.window.width << "x"
                                        << c.window.height);
        EXPECT_EQ(VqPAppDelegate::resolutionPolicyFor(c.adjustment, c.orientation, c.window), c.policy);
    }
}

TEST(VqPAppDelegatePolicy, OnlyALaunchSlowerThanFourTenthsIsSlow)
{
    // The comparison is strict: exactly 0.4 seconds is not slow, 0.4001 is.
    EXPECT_FALSE(VqPAppDelegate::isSlowStart(std::chrono::duration<double>(0.4)));
    EXPECT_TRUE(VqPAppDelegate::isSlowStart(std::chrono::duration<double>(0.4001)));
}

// setupScreen on the shared view, which the fixture puts back afterwards.
class SetupScreen : public StartupTest {
protected:
    // setupScreen changes the view every test shares, so its frame size, design resolution and
    // policy are saved here and put back in TearDown.
    void SetUp() override
    {
        StartupTest::SetUp();
        m_frame = view().getFrameSize();
        m_design = view().getDesignResolutionSize();
        m_policy = view().getResolutionPolicy();
        // setupScreen runs with the director pointing at this same shared view.
        CCDirector::sharedDirector()->setOpenGLView(&view());
    }
    void TearDown() override
    {
        // The frame is restored before the design resolution so that the saved design and policy
        // are applied against the original frame.
        view().setFrameSize(m_frame.width, m_frame.height);
        view().setDesignResolutionSize(m_design.width, m_design.height, m_policy);
        StartupTest::TearDown();
    }
    static CCEGLView& view() { return *CCEGLView::sharedOpenGLView(); }
    // Writes the number as text into the general settings attribute of that name.
    static void setSetting(const std::string& name, int value)
    {
        setAttributeText(*VqModelGeneralSettings::sharedInstance(), name, std::to_string(value));
    }

private:
    CCSize m_frame;
    CCSize m_design;
    ResolutionPolicy m_policy = kResolutionUnKnown;
};

TEST_F(SetupScreen, SetsTheDesignResolutionOfTheOrientationAndLeavesOthersAlone)
{
    // Each window has the design's shape, so the policy keeps the design size as it is.
    const struct {
        int orientation;
        CCSize window;
        CCSize design;
        ResolutionPolicy policy;
    } cases[] = {
        {1, {1136, 640}, {1136, 640}, kResolutionFixedHeight},
        {0, {640, 1136}, {640, 1136}, kResolutionFixedHeight},
        {2, {1136, 640}, {800, 600}, kResolutionShowAll},
    };
    // Each case first resets the design to 800x600 ShowAll. Orientations 1 and 0 get their own
    // 1136x640 or 640x1136 design with FixedHeight, which adjustment 1 maps to, while orientation
    // 2 shows the reset values untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        view().setFrameSize(c.window.width, c.window.height);
        view().setDesignResolutionSize(800.0f, 600.0f, kResolutionShowAll);
        setSetting("Orientation", c.orientation);
        setSetting("Screen Adjustment", 1);
        VqPAppDelegate::setupScreen();
        EXPECT_EQ(view().getDesignResolutionSize().width, c.design.width);
        EXPECT_EQ(view().getDesignResolutionSize().height, c.design.height);
        EXPECT_EQ(view().getResolutionPolicy(), c.policy);
    }
}

TEST_F(SetupScreen, DoesNothingWithoutGeneralSettings)
{
    // No setting is written in this test, so setupScreen leaves the design and policy set here as
    // they are.
    view().setDesignResolutionSize(800.0f, 600.0f, kResolutionShowAll);
    VqPAppDelegate::setupScreen();
    EXPECT_EQ(view().getDesignResolutionSize().width, 800.0f);
    EXPECT_EQ(view().getResolutionPolicy(), kResolutionShowAll);
}

// Runs of the demo that leave for the background and come back.
class BackgroundAndForeground : public StartupTest {
protected:
    // SDL's dummy audio driver is chosen once for the suite, before any test, so effects can start
    // without a sound card; the tests still stop with "no audio device" if an effect gets an
    // invalid id.
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Going to the background and straight back, done on every loading frame in the load test.
    static void minimiseAndRestore()
    {
        CCEGLView::sharedOpenGLView()->setMinimised(true);
        CCEGLView::sharedOpenGLView()->setMinimised(false);
    }
};

TEST_F(BackgroundAndForeground, OnAMenuProgressIsSavedAndEffectsPauseAndResume)
{
    const PackedGame game(demoDescription());
    std::unique_ptr<VqSound> playing;
    int playingId = AudioEngine::INVALID_AUDIO_ID;
    AudioEngine::AudioState inBackground = AudioEngine::AudioState::ERROR;
    AudioEngine::AudioState afterForeground = AudioEngine::AudioState::ERROR;
    unsigned int backgroundFrame = 0;
    VqStartupDriver driver;
    driver.frameBudget = kFrameLimit;
    // backgroundFrame stays 0 until the first frame where loading has finished; setting it there
    // makes the trip happen once.
    driver.onFrame = [&](const VqStartupFrame& frame) {
        if (backgroundFrame == 0 && vqIsLoadingFinished()) {
            backgroundFrame = frame.number;
            playing = loopingEffect(game.folder().game(), nullptr);
            playingId = playing->audioId();
            // Setting remove-ads before minimising gives the trip something to save; it is read
            // back at the end from a freshly loaded store.
            VqPSettingsController::sharedInstance()->setRemoveAds(true);
            CCEGLView::sharedOpenGLView()->setMinimised(true);
            // The state is read between minimise and restore, so it shows the effect paused in the
            // background and playing again after.
            inBackground = AudioEngine::getState(playing->audioId());
            CCEGLView::sharedOpenGLView()->setMinimised(false);
            afterForeground = AudioEngine::getState(playing->audioId());
        }
        // Three frames after the trip, a close message ends the run.
        if (backgroundFrame != 0 && frame.number == backgroundFrame + 3) {
            CCEGLView::postMessage(kCCMessageClose);
        }
    };
    const ScenarioRun run = runScenario(game.folder(), driver);

    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_NE(backgroundFrame, 0u);
    // Read while the run lasted: its end stops every sound.
    ASSERT_NE(playingId, AudioEngine::INVALID_AUDIO_ID) << "no audio device";
    EXPECT_EQ(inBackground, AudioEngine::AudioState::PAUSED);
    EXPECT_EQ(afterForeground, AudioEngine::AudioState::PLAYING);
    EXPECT_EQ(run.err.find("send game to pause"), std::string::npos) << "a menu has no pause screen";
    // Purging drops the shared store, so the next sharedUserDefault reads what was written to
    // storage, not a cached value.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("VqP_removeAds", false));
}

TEST_F(BackgroundAndForeground, AnEffectItsOwnerPausedStaysPausedAfterForeground)
{
    // Without the run: the delegate alone, on effects its owner and nobody paused.
    CCDirector::sharedDirector()->runWithScene(CCScene::create());
    TempDir folder;
    // The search root is set to an empty temporary folder, the same path the effects are created
    // from.
    CCFileUtils::sharedFileUtils()->setSearchRoot(folder.path().string());
    const int pauseScreen = 0;
    const int field = 0;
    // Two effects told apart by owner pointer; pauseAll with pauseScreen's address pauses only the
    // first, standing for an effect its owner paused before the app leaves.
    const auto pausedByOwner = loopingEffect(folder.path(), &pauseScreen);
    const auto playing = loopingEffect(folder.path(), &field);
    ASSERT_NE(playing->audioId(), AudioEngine::INVALID_AUDIO_ID) << "no audio device";
    VqSound::pauseAll(&pauseScreen);
    // Loading is marked finished, as after a complete load.
    vqSetLoadingFinished(true);

    // After background and foreground, the effect that was playing resumes while the owner-paused
    // one stays paused, so the owner's pause outlives the trip.
    VqPAppDelegate delegate({});
    delegate.applicationDidEnterBackground();
    EXPECT_EQ(AudioEngine::getState(playing->audioId()), AudioEngine::AudioState::PAUSED);
    delegate.applicationWillEnterForeground();

    EXPECT_EQ(AudioEngine::getState(playing->audioId()), AudioEngine::AudioState::PLAYING);
    EXPECT_EQ(AudioEngine::getState(pausedByOwner->audioId()), AudioEngine::AudioState::PAUSED);
}

// While the thread loads, keys, resizes and trips to the background read no model (the
// debug build asserts the graph's owner on every registry call); the package's own
// key bindings hold once loading has ended.
TEST_F(BackgroundAndForeground, InputResizesAndTripsDuringTheLoadReadNoModel)
{
    constexpr int kPackageUpKey = 'K';
    // Adds a "Move Up Key" entry of value 75, the code of 'K' (kPackageUpKey), right after the
    // demo's "User ID" entry.
    const PackedGame game(demoDescription([](std::string& text) {
        const std::string userId = R"("User ID": "vq-demo",)";
        text.replace(text.find(userId), userId.size(), userId + R"( "Move Up Key": {"type": "key", "value": 75},)");
    }));
    unsigned int loadingFrames = 0;
    std::optional<int> upAfterLoad;
    unsigned int loadedFrame = 0;
    VqStartupDriver driver;
    // Each load step waits 2 ms, so loading spans several frames; the test expects more than
    // three.
    driver.loadStepDelay = 2ms;
    driver.frameBudget = kFrameLimit;
    driver.onFrame = [&](const VqStartupFrame& frame) {
        // Every loading frame presses and releases K, resizes the window to a width alternating
        // between 1000 and 1001, and goes to the background and back; a model read from any of
        // these would trip the debug assertion.
        if (!vqIsLoadingFinished()) {
            ++loadingFrames;
            frame.input.keyPressed(OIS::KC_K, 0);
            frame.input.keyReleased(OIS::KC_K, 0);
            onWindowResized(1000 + static_cast<int>(frame.number % 2), 600);
            minimiseAndRestore();
            return;
        }
        if (loadedFrame == 0) {
            loadedFrame = frame.number;
            // Read once, in the first loaded frame: K must map to kVqActionMoveUp.
            upAfterLoad = dynamic_cast<VqGameInputListener&>(frame.input).keyBindings().actionFor(kPackageUpKey);
        }
        if (frame.number == loadedFrame + 3) {
            CCEGLView::postMessage(kCCMessageClose);
        }
    };
    const ScenarioRun run = runScenario(game.folder(), driver);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(loadingFrames, 3u);
    // upAfterLoad is optional, so a run that never finished loading fails here too.
    EXPECT_EQ(upAfterLoad, kVqActionMoveUp);
}

using StartPosition = StartupTest;

// A held level section whose world has an empty "Key" opens, but builds no scene: the run
// ends with status 1 and the error line rather than keeping the loading screen up.
TEST_F(StartPosition, OneThatBuildsNoSceneEndsTheRunWithStatusOne)
{
    constexpr unsigned int kDemoFirstSection = 121;
    const PackedGame game(demoDescription([](std::string& text) {
        const std::string key = R"("value": "World")";
        text.replace(text.find(key), key.size(), R"("value": "")");
    }));
    unsigned int loadedFrame = 0;
    VqStartupDriver driver;
    driver.frameBudget = kFrameLimit;
    driver.onFrame = [&](const VqStartupFrame& frame) {
        if (frame.number == 1) {
            // The start section is held in frame 1, before loading ends.
            VqPScreensController::sharedInstance()->setLevelSectionId(kDemoFirstSection);
        }
        if (loadedFrame == 0 && vqIsLoadingFinished()) {
            loadedFrame = frame.number;
        }
        // Ending the run in the frame that finishes loading, the player never gets here.
        if (loadedFrame != 0 && frame.number == loadedFrame + 30) {
            CCEGLView::postMessage(kCCMessageClose);
        }
    };
    const ScenarioRun run = runScenario(game.folder(), driver);

    // The runs above that were closed by a message ended with status 0, so status 1 shows the run
    // ended on the error and not on the fallback close at loadedFrame + 30.
    EXPECT_EQ(run.status, 1) << "the loading screen stayed up";
    EXPECT_NE(run.err.find("ERROR! Failed to find ScreenScene attached to Start scene"), std::string::npos) << run.err;
}

} // namespace
