// The game field's pause: the pause menu from the heads-up menu's button (whose closing
// timer runs the pause, with and without closing frames), sounds and the world's image
// actions stopped once and started again, the way back to the heads-up menu, jumps to
// menus and worlds, and a trip to the background on a running and on a paused field.
#include "FieldPauseTestSupport.h"
#include "LoopingEffect.h"
#include "TempDir.h"

#include "services/VqLoadingMark.h"
#include "services/VqPAppDelegate.h"
#include "services/VqPSettingsController.h"
#include "services/VqSound.h"

#include "audio/AudioEngine.h"
#include "nodes/CCScene.h"
#include "platform/CCFileUtils.h"
#include "storage/CCUserDefault.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using field_frame_test::ScriptedObject;
using field_pause_test::FieldPauseTest;

class FieldPause : public FieldPauseTest {
protected:
    // A scene object of the world that counts the frames it is updated in.
    int* countWorldFrames()
    {
        auto counted = std::make_shared<int>(0);
        m_counts.push_back(counted);
        field->worldLayer()->addChild(ScriptedObject::create([counted](ScriptedObject&) { ++*counted; }));
        return counted.get();
    }

private:
    std::vector<std::shared_ptr<int>> m_counts;
};

// The heads-up menu's button pauses from the menu's own closing timer (or at once),
// removing that menu while its timer runs.
TEST_F(FieldPause, HeadsUpPauseButtonOpensPauseAndStopsTheWorld)
{
    for (const int closeFrames : {5, 0}) {
        SCOPED_TRACE(closeFrames);
        startOver();
        setCloseFrames(*hud, closeFrames);
        ASSERT_NE(startPlaying(), nullptr);
        const int* worldFrames = countWorldFrames();

        VqPObjectButton* pauseButton = overlayButton("kPauseButton");
        ASSERT_NE(pauseButton, nullptr);
        pauseButton->activate();
        runFrames(2 * closeFrames + 2); // closing frames run at 30 a second
        EXPECT_TRUE(field->isPaused());
        EXPECT_EQ(overlayKey(), "Pause") << "an empty \"Name\" opens \"Pause\"";
        const int pausedAt = *worldFrames;
        runFrames(5);
        EXPECT_EQ(*worldFrames, pausedAt) << "a paused world stands still";

        field->returnToField();
        EXPECT_FALSE(field->isPaused());
        EXPECT_EQ(overlayKey(), "Hud");
        EXPECT_EQ(VqPScreensController::sharedInstance()->history(), std::vector<std::string>{"Hud"});
        runFrames(2);
        EXPECT_GT(*worldFrames, pausedAt);
    }
}

TEST_F(FieldPause, PauseButtonNameChoosesTheMenuAndANameWithoutLinkChangesNothing)
{
    auto named = screen_test::addButtonModel(*hud, "kPauseButton", "Options");
    ASSERT_NE(startPlaying(), nullptr);
    auto* optionsButton = dynamic_cast<VqPObjectButton*>(field->overlayUi()->objectsByModel().at(named));
    ASSERT_NE(optionsButton, nullptr);
    field->openPauseScreen(optionsButton);
    EXPECT_TRUE(field->isPaused());
    EXPECT_EQ(overlayKey(), "Options");

    field->returnToField();
    screen_test::setAttribute<VqAttributeString>(*named, "Name", "Nowhere");
    field->openPauseScreen(optionsButton);
    EXPECT_FALSE(field->isPaused());
    EXPECT_EQ(overlayKey(), "Hud");
}

TEST_F(FieldPause, NoPauseScreenWhilePausedOrAfterTheRun)
{
    ASSERT_NE(startPlaying(), nullptr);
    field->setGameOver(true);
    field->openPauseScreen(nullptr);
    EXPECT_FALSE(field->isPaused());
    EXPECT_EQ(overlayKey(), "Hud");

    field->setGameOver(false);
    field->setPaused(true);
    field->openPauseScreen(nullptr);
    EXPECT_EQ(overlayKey(), "Hud");
    EXPECT_EQ(VqPScreensController::sharedInstance()->history(), std::vector<std::string>{"Hud"});
}

// The overlay goes by itself: the field forgets it and runs on.
TEST_F(FieldPause, ClosingTheOverlayResumesTheField)
{
    ASSERT_NE(startPlaying(), nullptr);
    field->openPauseScreen(nullptr);
    ASSERT_TRUE(field->isPaused());
    field->overlayUi()->closeOverlay();
    EXPECT_FALSE(field->isPaused());
    EXPECT_EQ(field->overlayUi(), nullptr);
    pressBack();
    runFrames(2);
    EXPECT_FALSE(field->isPaused()) << "no pause button without an overlay";
}

// A requested pause is brought in by the next frame, and a requested resume likewise.
TEST_F(FieldPause, RequestedPauseTakesEffectNextFrame)
{
    ASSERT_NE(startPlaying(), nullptr);
    field->setRequestedPause(true);
    EXPECT_FALSE(field->isPaused());
    runFrames(1);
    EXPECT_TRUE(field->isPaused());
    field->setRequestedPause(false);
    runFrames(1);
    EXPECT_FALSE(field->isPaused());
}

// Headless: with a display SDL's audio start opens a D-Bus connection that outlives it.
class FieldPauseSounds : public FieldPause {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void SetUp() override
    {
        if (const char* display = std::getenv("DISPLAY")) {
            m_display = display;
        }
        ::unsetenv("DISPLAY");
        FieldPause::SetUp();
    }
    void TearDown() override
    {
        FieldPause::TearDown();
        if (m_display) {
            ::setenv("DISPLAY", m_display->c_str(), 1);
        }
    }

    std::unique_ptr<VqSound> loopingEffect(const void* owner)
    {
        CCFileUtils::sharedFileUtils()->setSearchRoot(m_folder.path().string());
        return ::loopingEffect(m_folder.path(), owner);
    }
    static AudioEngine::AudioState stateOf(const VqSound& sound) { return AudioEngine::getState(sound.audioId()); }

private:
    TempDir m_folder;
    std::optional<std::string> m_display;
};

// Pausing twice resumes with one call; resuming a running field leaves alone what
// others paused.
TEST_F(FieldPauseSounds, SoundsPauseOnceAndOnlyTheFieldsPauseIsUndone)
{
    ASSERT_NE(startPlaying(), nullptr);
    const int owner = 0;
    const auto playing = loopingEffect(nullptr);
    const auto pausedByOwner = loopingEffect(&owner);
    ASSERT_NE(playing->audioId(), AudioEngine::INVALID_AUDIO_ID) << "no audio device";
    VqSound::pauseAll(&owner);

    field->setPaused(false);
    EXPECT_EQ(stateOf(*pausedByOwner), AudioEngine::AudioState::PAUSED) << "a running field resumes nothing";

    field->setPaused(true);
    field->setPaused(true);
    EXPECT_EQ(stateOf(*playing), AudioEngine::AudioState::PAUSED);
    field->setPaused(false);
    EXPECT_EQ(stateOf(*playing), AudioEngine::AudioState::PLAYING);
    EXPECT_FALSE(field->isPaused());
}

TEST_F(FieldPause, JumpToAMenuPausesAsAskedAfterTheOverlayCloses)
{
    setCloseFrames(*hud, 4);
    link(*worldNode, "Shop", *pauseNode);
    ASSERT_NE(startPlaying(), nullptr);
    field->jumpToScreen("Shop", true, 0, 1);
    EXPECT_FALSE(field->isPaused()) << "the heads-up menu closes first";
    EXPECT_TRUE(field->overlayUi()->isClosing());
    runFrames(10);
    EXPECT_TRUE(field->isPaused());
    EXPECT_EQ(overlayKey(), "Pause");
}

// Without a heads-up menu of the world, the way back to the field (a life lost: restart
// flag 8) leaves the menu a jump showed as it is, not built again.
TEST_F(FieldPause, LifeLostInAWorldWithoutHeadsUpMenuKeepsTheShownMenu)
{
    hudNode->attribute("Load")->disconnect(worldNode->attribute("UI"), true);
    link(*worldNode, "Shop", *pauseNode);
    startOver();
    ASSERT_NE(startPlaying(), nullptr);
    ASSERT_EQ(field->overlayUi(), nullptr);
    field->jumpToScreen("Shop", true, 0, 1);
    VqPScreen* shown = field->overlayUi();
    ASSERT_NE(shown, nullptr);
    shown->retain(); // a rebuilt menu can never take its address

    field->applyPendingRestart(8);
    EXPECT_EQ(field->overlayUi(), shown);
    EXPECT_EQ(VqPScreensController::sharedInstance()->history(), std::vector<std::string>{"Pause"});
    shown->release();
}

TEST_F(FieldPause, JumpToAWorldReplacesTheScene)
{
    addNextWorld(*worldNode);
    ASSERT_NE(startPlaying(), nullptr);

    field->jumpToScreen("Nowhere", true, 0, 1);
    runFrames(2);
    EXPECT_EQ(runningKey(), "World") << "a jump without a link goes nowhere";

    field->jumpToScreen("Next", false, 0, 1);
    runFrames(2);
    EXPECT_EQ(runningKey(), "Next World");
}

// A plain button of the world screen opens the world its link leads to.
TEST_F(FieldPause, PlainFieldButtonOpensTheLinkedWorld)
{
    addNextWorld(*worldNode);
    auto button = screen_test::addButtonModel(*world, "", "Next");
    auto nowhere = screen_test::addButtonModel(*world, "", "Nowhere");
    ASSERT_NE(startPlaying(), nullptr);
    EXPECT_FALSE(field->performButtonAction(nowhere));
    EXPECT_TRUE(field->performButtonAction(button));
    runFrames(2);
    EXPECT_EQ(runningKey(), "Next World");
}

// The start-up road's hooks: leaving for the background pauses a running field under
// "Pause", saves the progress and lets the resume show no interstitial; a field already
// paused is asked again (no change) and its resume counts as usual.
TEST_F(FieldPause, BackgroundOnARunningAndOnAPausedField)
{
    for (const bool alreadyPaused : {false, true}) {
        SCOPED_TRACE(alreadyPaused ? "paused" : "running");
        startOver();
        ASSERT_NE(startPlaying(), nullptr);
        if (alreadyPaused) {
            field->openPauseScreen(nullptr);
        }
        vqSetLoadingFinished(true);
        VqPSettingsController::sharedInstance()->setFullscreen(!alreadyPaused);
        const int interstitials = world->interstitialCounter;

        VqPAppDelegate delegate({});
        delegate.applicationDidEnterBackground();
        EXPECT_TRUE(field->isPaused());
        EXPECT_EQ(overlayKey(), "Pause");
        CCUserDefault::purgeSharedUserDefault();
        EXPECT_EQ(CCUserDefault::sharedUserDefault()->getBoolForKey("VqP_fullscreen", alreadyPaused), !alreadyPaused);
        delegate.applicationWillEnterForeground();

        field->setPaused(false);
        EXPECT_EQ(world->interstitialCounter, interstitials + (alreadyPaused ? 1 : 0));
    }
}

} // namespace
