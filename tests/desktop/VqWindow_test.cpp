/*
 * Tests the window-mode code on a headless CCEGLView. It covers the windowed frame geometry,
 * setFullscreen called at start-up versus on later switches, onWindowResized, the hook that
 * carries the view's size events, the services path that saves the mode, and the exit steps.
 * Orientation comes from the snapshot or from the Orientation general setting, and the tests show
 * the snapshot winning when both are set. Each WindowModesTest makes its own view the director's
 * GL view, and the table-driven tests call resetWindowState before each case.
 */
#include "desktop/VqWindow.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "services/VqLoadingMark.h"
#include "services/VqPSettingsController.h"
#include "services/VqServices.h"

#include "CleanRun.h"
#include "FieldSettingsSupport.h"

#include "director/CCDirector.h"
#include "platform/CCEGLView.h"
#include "storage/CCUserDefault.h"

#include <gtest/gtest.h>

namespace {

// Display rectangles are (x, y, width, height) from the desktop's top left.
bool liesInside(const CCRect& inner, const CCRect& outer)
{
    // The comparisons are inclusive, so a frame touching an edge of the display still lies inside.
    return inner.getMinX() >= outer.getMinX() && inner.getMinY() >= outer.getMinY()
           && inner.getMaxX() <= outer.getMaxX() && inner.getMaxY() <= outer.getMaxY();
}

// The design size each "Orientation" gives: landscape for 1 only.
struct OrientationDesign {
    int orientation;
    CCSize design;
};
// Orientations 0 and 2 both give the upright design.
const OrientationDesign kOrientationDesigns[] = {{0, {640, 1136}}, {1, {1136, 640}}, {2, {640, 1136}}};

TEST(WindowedFrameRect, IsHalfTheDisplayUprightUnlessLandscapeAndCentredOnTheFrameItself)
{
    struct Case {
        CCRect display;
        int orientation;
        CCRect frame;
    };
    // For the 1920 x 1080 rows, landscape is half the display, 960 x 540, centred at (480, 270).
    // Upright swaps this to 540 x 960 at x = 960 - 270 = 690 and y = 540 - 480 = 60. For the 1366
    // x 769 row the size is 683 x 384. The expected x of 342 is the midpoint 683 minus the
    // truncated half width 341, and y is 384 - 192 = 192.
    const Case cases[] = {
        {{0, 0, 1920, 1080}, 1, {480, 270, 960, 540}},
        // A window centred as if it were 960 x 540 would reach y 1230.
        {{0, 0, 1920, 1080}, 0, {690, 60, 540, 960}},
        {{0, 0, 1920, 1080}, 2, {690, 60, 540, 960}},
        {{1920, 0, 1280, 1024}, 0, {2304, 192, 512, 640}},
        {kCCHeadlessDisplayBounds, 1, {568, 320, 1136, 640}},
        // Odd sizes truncate as integer pixels do.
        {{0, 0, 1366, 769}, 1, {342, 192, 683, 384}},
    };
    for (const Case& c : cases) {
        const CCRect frame = windowedFrameRect(c.display, c.orientation);
        EXPECT_EQ(frame, c.frame) << c.display.size.width << " x " << c.display.size.height << ", orientation "
                                  << c.orientation;
        EXPECT_TRUE(liesInside(frame, c.display));
    }
}

// The window code on a headless view, which pretends to stand on a 2272 x 1280 display.
class WindowModesTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // The fixture's own view becomes the director's GL view, so window functions that reach
        // the view through the director act on it.
        CCDirector::sharedDirector()->setOpenGLView(&view);
    }

    static void setSettingsOrientation(int orientation)
    {
        setAttributeText(*VqModelGeneralSettings::sharedInstance(), "Orientation", std::to_string(orientation));
    }

    CCEGLView view;
};

TEST_F(WindowModesTest, TheStartUpCallSetsTheSavedModeButLeavesTheDesignResolutionToTheLaunch)
{
    struct Case {
        int orientation;
        bool fullscreen;
        CCSize frame;
    };
    // The headless display is 2272 x 1280, so windowed landscape is half of it, 1136 x 640, and
    // upright is 640 x 1136. Fullscreen takes the whole display in either orientation.
    const Case cases[] = {
        {1, false, {1136, 640}},
        {0, false, {640, 1136}},
        {2, false, {640, 1136}},
        {1, true, {2272, 1280}},
        {0, true, {2272, 1280}},
    };
    for (const Case& c : cases) {
        resetWindowState();
        // A 300 x 200 frame is set first, so a case the call left unchanged would show.
        view.setFrameSize(300, 200);
        setSettingsOrientation(c.orientation);
        setFullscreen(c.fullscreen, true);
        EXPECT_EQ(view.getFrameSize(), c.frame) << "orientation " << c.orientation << ", fullscreen " << c.fullscreen;
        EXPECT_EQ(view.getFrameZoomFactor(), 1.0f);
        EXPECT_EQ(view.getDesignResolutionSize(), c.frame) << "no design size was set";
    }
}

TEST_F(WindowModesTest, LaterSwitchesSetTheDesignResolutionByOrientationAndKeepThePolicy)
{
    for (const OrientationDesign& c : kOrientationDesigns) {
        resetWindowState();
        // A 100 x 100 fixed-height design is set first, so the test can see the switch replace the
        // size but keep kResolutionFixedHeight.
        view.setDesignResolutionSize(100, 100, kResolutionFixedHeight);
        setOrientationSnapshot(c.orientation);
        setFullscreen(false, true);
        // With true the call acts like the start-up one and leaves the design size alone. This
        // unforced switch to fullscreen is a later switch and sets the design size by orientation:
        // height 640 for landscape and 1136 upright.
        setFullscreen(true, false);
        EXPECT_EQ(view.getFrameSize(), CCSize(2272, 1280));
        EXPECT_EQ(view.getDesignResolutionSize().height, c.design.height) << "orientation " << c.orientation;
        EXPECT_EQ(view.getResolutionPolicy(), kResolutionFixedHeight);
        setFullscreen(false, false);
        EXPECT_EQ(view.getFrameSize(), windowedFrameRect(kCCHeadlessDisplayBounds, c.orientation).size);
        EXPECT_EQ(view.getDesignResolutionSize().height, c.design.height);
    }
}

TEST_F(WindowModesTest, TheModeInForceChangesNothingUnlessForced)
{
    setOrientationSnapshot(1);
    setFullscreen(false, true);
    view.setFrameSize(300, 200);
    // Windowed is already in force, so the unforced call leaves the 300 x 200 frame. Only the
    // forced call brings back 1136 x 640.
    setFullscreen(false, false);
    EXPECT_EQ(view.getFrameSize(), CCSize(300, 200));
    EXPECT_EQ(view.getDesignResolutionSize(), CCSize(300, 200));
    setFullscreen(false, true);
    EXPECT_EQ(view.getFrameSize(), CCSize(1136, 640));
}

TEST_F(WindowModesTest, TheSnapshotStandsInForTheSettingsWhileTheModelsAreLoading)
{
    setSettingsOrientation(1);
    // The snapshot says 0 and the setting says 1. The upright frame, and an upright design size
    // after a landscape-shaped 700 x 500 resize, show the snapshot wins and that the window's
    // shape does not choose the design.
    setOrientationSnapshot(0);
    setFullscreen(false, true);
    EXPECT_EQ(view.getFrameSize(), CCSize(640, 1136));
    onWindowResized(700, 500);
    EXPECT_EQ(view.getDesignResolutionSize(), CCSize(640, 1136));
}

TEST_F(WindowModesTest, AResizeTakesTheSizeAtZoomOneAndTheDesignResolutionByOrientation)
{
    for (const OrientationDesign& c : kOrientationDesigns) {
        // Zoom 2 and a 100 x 100 design are set first, to show the resize resets zoom to 1, takes
        // 900 x 700 as it is, and replaces only the design size while keeping ShowAll.
        view.setFrameZoomFactor(2.0f);
        view.setDesignResolutionSize(100, 100, kResolutionShowAll);
        setOrientationSnapshot(c.orientation);
        onWindowResized(900, 700);
        EXPECT_EQ(view.getFrameSize(), CCSize(900, 700));
        EXPECT_EQ(view.getFrameZoomFactor(), 1.0f);
        EXPECT_EQ(view.getDesignResolutionSize(), c.design) << "orientation " << c.orientation;
        EXPECT_EQ(view.getResolutionPolicy(), kResolutionShowAll);
    }
}

TEST_F(WindowModesTest, TheHookCarriesWindowSizeEventsToTheDesignResolution)
{
    setOrientationSnapshot(2);
    view.setDesignResolutionSize(1136, 640, kResolutionFixedWidth);
    installWindowHook(nullptr);
    // The size goes through the view, and only the installed hook turns it into the upright design
    // width of 640 while the FixedWidth policy stays.
    view.applyWindowSize(800, 1000);
    EXPECT_EQ(view.getFrameSize(), CCSize(800, 1000));
    EXPECT_EQ(view.getDesignResolutionSize().width, 640.0f) << "the view alone keeps 1136 x 640";
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionFixedWidth);
}

TEST_F(WindowModesTest, ASwitchThroughTheServicesSavesTheChosenModeAndSwitches)
{
    setOrientationSnapshot(1);
    setFullscreen(false, true);
    installWindowHook(nullptr);
    vqSetLoadingFinished(true);
    for (const bool fullscreen : {true, false}) {
        VqPSettingsController::sharedInstance()->setFullscreen(fullscreen);
        VqServices::sharedInstance()->setFullscreen(fullscreen);
        view.pollEvents();
        EXPECT_EQ(CCUserDefault::sharedUserDefault()->getBoolForKey("VqP_fullscreen"), fullscreen);
        // The frames follow the headless display: 2272 x 1280 in fullscreen, and 1136 x 640 for
        // landscape windowed.
        EXPECT_EQ(view.getFrameSize(), fullscreen ? CCSize(2272, 1280) : CCSize(1136, 640));
    }
}

TEST_F(WindowModesTest, TheExitStepsRunOnceHoweverOftenTheCloseArrivesAndTheRunEnds)
{
    int exits = 0;
    // The hook's exit callback counts how often the exit steps run.
    installWindowHook([&exits] { ++exits; });
    testing::internal::CaptureStdout();
    // The exit is requested twice, by exitGame and by a posted close message handled in
    // pollEvents. The exit steps still run once: one "Doing exit..." with no newline, one
    // callback, and an end request at the director.
    exitGame();
    CCEGLView::postMessage(kCCMessageClose);
    view.pollEvents();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Doing exit...");
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(CCDirector::sharedDirector()->isEndRequested());
}

} // namespace
