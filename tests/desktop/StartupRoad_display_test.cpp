// The start-up road on the demo in a window: what the loading screen shows halfway
// through the load and what the start menu shows, against reference pictures.
#include "RenderTestSupport.h"
#include "StartupScenario.h"

#include "model/VqModelController.h"

#include "gl/CCFrameImage.h"
#include "platform/CCEGLView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>

namespace {

using namespace startup_test;
using namespace std::chrono_literals;

// Runs the clean-run set-up first, then skips the whole test when the environment names no X
// display.
class StartupRoadWindow : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display";
        }
    }
};

TEST_F(StartupRoadWindow, TheLoadingScreenAndTheStartMenuLookAsTheyShould)
{
    const PackedGame game(demoDescription());
    // Each capture is requested only once; the two flags stop further requests on later frames
    // where the same condition still holds.
    std::optional<CCFrameImage> loading;
    std::optional<CCFrameImage> menu;
    bool loadingAsked = false;
    bool menuAsked = false;
    unsigned int menuFrame = 0;
    VqStartupDriver driver;
    driver.loadStepDelay = 30ms;
    driver.frameBudget = 20'000'000;
    driver.onFrame = [&](const VqStartupFrame& frame) {
        CCEGLView& view = *CCEGLView::sharedOpenGLView();
        if (!loadingAsked && VqModelController::sharedInstance()->loadingProgress() >= 50) {
            loadingAsked = true;
            // The image arrives through the callback after the frame is drawn, so it is stored in
            // the optional; after the run, the test asserts that both optionals were filled.
            view.captureNextFrame([&](const CCFrameImage& image) { loading = image; });
        }
        if (!menuAsked && runningScreenKey() == "Menu") {
            menuAsked = true;
            menuFrame = frame.number;
            view.captureNextFrame([&](const CCFrameImage& image) { menu = image; });
        }
        // menuFrame stays 0 until the menu is seen. If the menu is first seen on frame 40, the
        // close is posted on frame 43, which leaves frames for the requested capture to be taken.
        if (menuFrame != 0 && frame.number == menuFrame + 3) {
            CCEGLView::postMessage(kCCMessageClose);
        }
    };
    const ScenarioRun run = runScenario(game.folder(), driver);

    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(loading.has_value());
    ASSERT_TRUE(menu.has_value());
    expectMatchesReference(*loading, "startup_loading.png");
    expectMatchesReference(*menu, "startup_menu.png");
}

} // namespace
