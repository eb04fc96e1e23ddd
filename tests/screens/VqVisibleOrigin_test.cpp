/*
 * Checks that visibleOrigin() gives the bottom-left visible point of a 1136 by 640 design across
 * each resolution policy and frame shape. Under no border it is offset by half of what is cropped.
 * Under every other policy it equals the director's content offset. The fixture's view is handed
 * to the shared director before each case resizes it.
 */
#include "screens/VqVisibleOrigin.h"

#include "director/CCDirector.h"
#include "platform/CCEGLView.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class VisibleOriginTest : public CleanRunTest {
protected:
    CCEGLView view;
};

TEST_F(VisibleOriginTest, NoBorderCountsTheCroppedHalfOtherPoliciesTheContentOffset)
{
    struct Case {
        const char* name;
        CCSize frame;
        ResolutionPolicy policy;
        CCPoint expected;
    };
    // In the taller no-border case the scale is 800 / 640 = 1.25, so 908.8 of 1136 points show,
    // and half the 227.2 cropped gives -113.6.
    const std::vector<Case> cases = {
        // A wider frame crops top and bottom: 1136 / 1280 scale shows 568 of 640 points.
        {"no border, wider frame", {1280, 640}, kResolutionNoBorder, {0, -36}},
        {"no border, taller frame", {1136, 800}, kResolutionNoBorder, {-113.6f, 0}},
        {"no border, same shape", {2272, 1280}, kResolutionNoBorder, {0, 0}},
        {"show all", {1280, 640}, kResolutionShowAll, {0, 0}},
        {"exact fit", {1280, 800}, kResolutionExactFit, {0, 0}},
        {"fixed height", {1280, 800}, kResolutionFixedHeight, {0, 0}},
        {"fixed width", {1280, 800}, kResolutionFixedWidth, {0, 0}},
    };
    CCDirector::sharedDirector()->setOpenGLView(&view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.setFrameSize(c.frame.width, c.frame.height);
        view.setDesignResolutionSize(1136, 640, c.policy);
        const CCPoint origin = visibleOrigin();
        // The tolerance absorbs float rounding in fractional origins such as -113.6.
        EXPECT_NEAR(origin.x, c.expected.x, 1e-3);
        EXPECT_NEAR(origin.y, c.expected.y, 1e-3);
        if (c.policy != kResolutionNoBorder) {
            EXPECT_EQ(origin, CCDirector::sharedDirector()->getContentOffset());
        }
    }
}

// No view is given to the director here, so the origin falls back to its content offset.
TEST_F(VisibleOriginTest, WithoutAViewItIsTheContentOffset)
{
    EXPECT_EQ(visibleOrigin(), CCDirector::sharedDirector()->getContentOffset());
}

} // namespace
