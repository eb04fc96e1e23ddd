// What the demo game shows at the named steps of a scenario, drawn in a window under Xvfb
// and compared with reference pictures in tests/fixtures/scenario: the loading screen
// with its bar part-filled, the settled start menu, the field after two thirds of a
// second of running right, the pause menu over the field, and the game-over menu after
// the third death. The scenario harness plays the steps at its fixed frame time, and the
// field starts from a fixed seed, so each run draws the same.
#include "ReferencePicture.h"
#include "DemoScript.h"

#include "model/VqModelController.h"
#include "objects/base/VqPObjectCodes.h"
#include "screens/VqPScreenScene.h"
#include "services/VqRandom.h"

#include "gl/CCFrameImage.h"
#include "platform/CCEGLView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace scenario;
using namespace std::chrono_literals;

constexpr unsigned kMenuSettleFrames = 30;
constexpr unsigned kFieldFrames = 40;
// Frames a death may take to restart the field or end the run.
constexpr unsigned kDeathCap = 600;

// Frames captured by reference name, as drawn in the frame a step asked for them.
class Screenshots {
public:
    // A step that captures the next frame as `name`, which every run must then draw.
    std::function<void()> take(const std::string& name)
    {
        m_names.push_back(name);
        return [this, name] {
            CCEGLView::sharedOpenGLView()->captureNextFrame(
                [this, name](const CCFrameImage& image) { m_frames[name] = image; });
        };
    }

    void expectMatchReferences(const std::string& log) const
    {
        for (const std::string& name : m_names) {
            const auto found = m_frames.find(name);
            ASSERT_NE(found, m_frames.end()) << name << " was never drawn:\n" << log;
            expectMatchesReference(found->second, "scenario", name);
        }
    }

private:
    std::vector<std::string> m_names;
    std::map<std::string, CCFrameImage> m_frames;
};

// A clean run with a store of its own, drawing in a window.
class DemoScreenshots : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display";
        }
        vqSeedRandom(kScenarioSeed);
    }

    ScopedDataHome m_dataHome;
};

// Three deaths: the first two restart the field, the third ends the run.
Script& loseEveryLife(Script& script)
{
    for (int livesAfter : {2, 1}) {
        script.until("a live character", characterAlive, kDeathCap).then(killCharacters);
        script.until("the death counted", [=] { return field()->livesLeft() == livesAfter; }, kDeathCap);
    }
    return script.until("a live character", characterAlive, kDeathCap)
        .then(killCharacters)
        .until("the end of the run", [] { return field()->isGameOver(); }, kDeathCap);
}

TEST_F(DemoScreenshots, TheNamedStepsLookAsTheyShould)
{
    const startup_test::PackedGame game(startup_test::demoDescription());
    Screenshots shots;
    Script script;
    script.until("half the load", [] { return VqModelController::sharedInstance()->loadingProgress() >= 50; }, kLoadCap)
        .then(shots.take("loading.png"))
        .until("the start menu", menuShown, kLoadCap)
        .frames(kMenuSettleFrames)
        .then(shots.take("start_menu.png"))
        // The engine swaps scenes before it draws: the press waits for the next frame.
        .frames(1);
    playFromMenu(script)
        .then([] { pressAction(kVqActionMoveRight); })
        .frames(kFieldFrames)
        .then(shots.take("field_run.png"))
        .frames(1)
        .then([] {
            releaseAction(kVqActionMoveRight);
            EXPECT_TRUE(click("kPauseButton"));
        })
        .until("the pause menu", pauseMenuShown, kSwapCap)
        .frames(kMenuSettleFrames)
        .then(shots.take("pause_menu.png"))
        .frames(1)
        .then([] { EXPECT_TRUE(click("kBackButton")); })
        .until("the heads-up screen", headsUpShown, kSwapCap);
    loseEveryLife(script)
        .until("the game-over menu", [] { return shown(kGameOverKey); }, kDeathCap)
        .frames(kMenuSettleFrames)
        .then(shots.take("game_over.png"))
        .frames(1);
    const ScenarioRun run = play(game.folder(), script, 30ms);

    EXPECT_EQ(run.status, 0) << run.err;
    shots.expectMatchReferences(run.err);
}

} // namespace
