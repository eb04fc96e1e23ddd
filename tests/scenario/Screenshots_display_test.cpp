// What the demo game shows at the named steps of a scenario, drawn in a window under Xvfb
// and compared with reference pictures in tests/fixtures/scenario: the loading screen
// with its bar part-filled, the settled start menu, and the field after two thirds of a
// second of running right. The scenario harness plays the steps at its fixed frame time
// with a fixed seed, so each run draws the same.
#include "ReferencePicture.h"
#include "ScenarioHarness.h"

#include "model/VqModelController.h"
#include "services/VqPInputController.h"
#include "services/VqRandom.h"

#include "gl/CCFrameImage.h"
#include "platform/CCEGLView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

namespace {

using namespace scenario;
using namespace std::chrono_literals;

constexpr unsigned kLoadCap = 5000;
constexpr unsigned kSwapCap = 30;
constexpr unsigned kMenuSettleFrames = 30;
constexpr unsigned kFieldFrames = 40;

// Frames captured by reference name, as drawn in the frame a step asked for them.
class Screenshots {
public:
    std::function<void()> take(const std::string& name)
    {
        return [this, name] {
            CCEGLView::sharedOpenGLView()->captureNextFrame(
                [this, name](const CCFrameImage& image) { m_frames[name] = image; });
        };
    }

    void expectMatchReferences(const std::string& log) const
    {
        for (const char* name : {"loading.png", "start_menu.png", "field_run.png"}) {
            const auto found = m_frames.find(name);
            ASSERT_NE(found, m_frames.end()) << name << " was never drawn:\n" << log;
            expectMatchesReference(found->second, "scenario", name);
        }
    }

private:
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
        vqSeedRandom(29);
    }

    ScopedDataHome m_dataHome;
};

TEST_F(DemoScreenshots, TheNamedStepsLookAsTheyShould)
{
    const startup_test::PackedGame game(startup_test::demoDescription());
    Screenshots shots;
    Script script;
    script.until("half the load", [] { return VqModelController::sharedInstance()->loadingProgress() >= 50; }, kLoadCap)
        .then(shots.take("loading.png"))
        .until("the start menu", [] { return shownScreenKey() == kMenuKey && field() == nullptr; }, kLoadCap)
        .frames(kMenuSettleFrames)
        .then(shots.take("start_menu.png"))
        // The engine swaps scenes before it draws: the press waits for the next frame.
        .frames(1)
        .then([] { EXPECT_TRUE(click("Play")); })
        .until("the game field", [] { return field() != nullptr && firstCharacter() != nullptr; }, kSwapCap)
        .then([] { pressAction(kVqActionMoveRight); })
        .frames(kFieldFrames)
        .then(shots.take("field_run.png"))
        .frames(1);
    const ScenarioRun run = play(game.folder(), script, 30ms);

    EXPECT_EQ(run.status, 0) << run.err;
    shots.expectMatchReferences(run.err);
}

} // namespace
