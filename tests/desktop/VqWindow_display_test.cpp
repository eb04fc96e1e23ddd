/*
 * Runs the game window on a real SDL display and checks three things: each orientation's windowed
 * frame sits inside the display, a fullscreen switch through the settings and services is saved
 * with the window following, and a resize made through SDL reaches the view's frame and design
 * resolution. Window changes arrive as events, so each check polls the view until a condition
 * holds or five seconds pass. SetUp installs the window hook and marks loading finished. TearDown
 * removes the hooks and leaves fullscreen.
 */
#include "desktop/VqWindow.h"

#include "services/VqLoadingMark.h"
#include "services/VqPSettingsController.h"
#include "services/VqServices.h"

#include "RenderTestSupport.h"

#include "storage/CCUserDefault.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

// The game window under xvfb-run: a 1280 x 1024 screen and no window manager, so a
// fullscreen window keeps its size and a normal one stands where it is put.
class GameWindowTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // If the base fixture skipped the test, no hook is installed.
        if (IsSkipped()) {
            return;
        }
        installWindowHook(nullptr);
        vqSetLoadingFinished(true);
    }
    void TearDown() override
    {
        view->setWndProc(nullptr);
        view->setFrameSizeHook(nullptr);
        view->setFullscreen(false);
        RenderTest::TearDown();
    }

    bool pollUntil(const std::function<bool()>& done) const
    {
        // Polling stops after five seconds, and done() is then checked once more, so the result
        // reflects the last state the events left.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            view->pollEvents();
        }
        return done();
    }

    CCRect windowRect() const
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // The position and size come from SDL's window, not from the view, so the check sees where
        // the window really stands.
        SDL_GetWindowPosition(view->getWindow(), &x, &y);
        SDL_GetWindowSize(view->getWindow(), &width, &height);
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
    }

    // Waits until the window shows the windowed frame for `orientation`.
    bool showsWindowedFrame(int orientation) const
    {
        const CCRect frame = windowedFrameRect(view->getDisplayBounds(), orientation);
        // Both the SDL window and the view's frame size must match. A window already moved whose
        // size event has not yet reached the view keeps polling.
        return pollUntil([&] { return windowRect() == frame && view->getFrameSize() == frame.size; });
    }
};

TEST_F(GameWindowTest, TheWindowedWindowLiesInsideTheDisplay)
{
    const CCRect display = view->getDisplayBounds();
    // Landscape runs first and upright second, so the second pass also changes orientation on a
    // window that is already windowed.
    for (const int orientation : {1, 0}) {
        setOrientationSnapshot(orientation);
        // true forces the windowed mode even when it is already in force.
        setFullscreen(false, true);
        EXPECT_TRUE(showsWindowedFrame(orientation)) << "orientation " << orientation;
        const CCRect window = windowRect();
        EXPECT_TRUE(window.getMinX() >= display.getMinX() && window.getMinY() >= display.getMinY()
                    && window.getMaxX() <= display.getMaxX() && window.getMaxY() <= display.getMaxY())
            << "orientation " << orientation;
    }
}

TEST_F(GameWindowTest, ASwitchThroughTheServicesSavesTheModeAndTheWindowFollows)
{
    setOrientationSnapshot(1);
    setFullscreen(false, true);
    ASSERT_TRUE(showsWindowedFrame(1));
    for (const bool fullscreen : {true, false}) {
        VqPSettingsController::sharedInstance()->setFullscreen(fullscreen);
        VqServices::sharedInstance()->setFullscreen(fullscreen);
        EXPECT_TRUE(pollUntil([&] { return view->isFullscreen() == fullscreen; })) << "fullscreen " << fullscreen;
        EXPECT_EQ(CCUserDefault::sharedUserDefault()->getBoolForKey("VqP_fullscreen"), fullscreen);
        // Landscape keeps a 1136 x 640 design resolution in both modes.
        EXPECT_EQ(view->getDesignResolutionSize(), CCSize(1136, 640));
    }
    // Back from fullscreen, the window returns to the landscape windowed frame.
    EXPECT_TRUE(showsWindowedFrame(1));
}

TEST_F(GameWindowTest, ASizeChangeReachesTheViewAndSetsTheDesignResolution)
{
    setOrientationSnapshot(0);
    view->setDesignResolutionSize(1136, 640, kResolutionShowAll);
    // The resize is made on the SDL window directly, so it reaches the view only through polled
    // events and the installed hook. Orientation 0 turns the design size upright, while the
    // ShowAll policy set just before is kept.
    SDL_SetWindowSize(view->getWindow(), 500, 700);
    EXPECT_TRUE(pollUntil([&] { return view->getFrameSize() == CCSize(500, 700); }));
    EXPECT_EQ(view->getDesignResolutionSize(), CCSize(640, 1136));
    EXPECT_EQ(view->getResolutionPolicy(), kResolutionShowAll);
}

} // namespace
