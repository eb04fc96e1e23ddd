/*
 * Checks the resolution layout computed from a frame size, a design size and a policy, and how a
 * view applies it. The hand-computed cases cover the scales, viewport, visible area and adjusted
 * design size for each policy. The view tests cover refusal of bad sizes and unknown policies, and
 * attach a CCEGLView to the director, feed it raw window touches and read them back through a
 * recording touch delegate.
 */
#include "director/CCDirector.h"
#include "dispatch/CCTouch.h"
#include "dispatch/CCTouchDispatcher.h"
#include "platform/CCEGLView.h"
#include "platform/CCResolutionPolicy.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kTolerance = 1e-3f;

// Expected layout for one policy on a 1280x720 frame with a 1136x640 design.
struct PolicyCase {
    const char* name;
    ResolutionPolicy policy;
    CCSize designSize;
    float scaleX;
    float scaleY;
    CCRect viewPort;
    CCSize visibleSize;
    CCPoint visibleOrigin;
};

// Compares each component within 1e-3, since the hand-written numbers go through float division.
void expectNear(const CCSize& actual, const CCSize& expected)
{
    EXPECT_NEAR(actual.width, expected.width, kTolerance);
    EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

void expectNear(const CCPoint& actual, const CCPoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

TEST(ResolutionPolicyTest, EachPolicyLaysTheDesignOnTheFrameAsComputedByHand)
{
    // Frame 1280x720, design 1136x640: x ratio 1280/1136 = 1.126761, y ratio 720/640 = 1.125.
    const float rx = 1280.0f / 1136.0f;
    // 720/640 is exact in float but 1280/1136 is not, so results are compared with a tolerance.
    // Fixed height keeps 640 and widens the design to 1280/1.125 = 1137.8; fixed width keeps 1136
    // and shortens it to 720/1.1268 = 639.
    const float ry = 1.125f;
    // Show all takes the smaller ratio, 1.125: 1136 x 1.125 = 1278 px, leaving (1280 - 1278)/2 = 1
    // px bars. No border takes the larger ratio, 1.1268: the design becomes 721.1 px tall, so the
    // viewport starts 0.56 px below the frame and 639 of the 640 design points show, from y = 0.5.
    const PolicyCase cases[] = {
        {"exact fit", kResolutionExactFit, {1136, 640}, rx, ry, {0, 0, 1280, 720}, {1136, 640}, {0, 0}},
        {"no border crops the height", kResolutionNoBorder, {1136, 640}, rx, rx,
         {0, (720 - 640 * rx) / 2, 1280, 640 * rx}, {1136, 720 / rx}, {0, (640 - 720 / rx) / 2}},
        {"show all puts bars at the sides", kResolutionShowAll, {1136, 640}, ry, ry, {1, 0, 1278, 720},
         {1136, 640}, {0, 0}},
        {"fixed height widens the design", kResolutionFixedHeight, {1280 / ry, 640}, ry, ry, {0, 0, 1280, 720},
         {1280 / ry, 640}, {0, 0}},
        {"fixed width shortens the design", kResolutionFixedWidth, {1136, 720 / rx}, rx, rx, {0, 0, 1280, 720},
         {1136, 720 / rx}, {0, 0}},
        {"no policy chosen is show all", kResolutionUnKnown, {1136, 640}, ry, ry, {1, 0, 1278, 720},
         {1136, 640}, {0, 0}},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame and design are the same in every case; only the policy changes.
        const CCResolutionLayout layout = ccComputeResolutionLayout({1280, 720}, {1136, 640}, c.policy);
        expectNear(layout.designSize, c.designSize);
        // The scales are held to a tighter bound than the sizes.
        EXPECT_NEAR(layout.scaleX, c.scaleX, 1e-6);
        EXPECT_NEAR(layout.scaleY, c.scaleY, 1e-6);
        expectNear(layout.viewPort.origin, c.viewPort.origin);
        expectNear(layout.viewPort.size, c.viewPort.size);
        expectNear(layout.visibleSize, c.visibleSize);
        expectNear(layout.visibleOrigin, c.visibleOrigin);
    }
}

TEST(ResolutionPolicyTest, FixedHeightOnAWideFrameGivesTheWiderVisibleArea)
{
    // The scale 1280/640 = 2 keeps the 640 height and shows 2560/2 = 1280 design points across.
    const CCResolutionLayout layout = ccComputeResolutionLayout({2560, 1280}, {1136, 640}, kResolutionFixedHeight);
    expectNear(layout.visibleSize, {1280, 640});
    expectNear(layout.visibleOrigin, {0, 0});
}

class ViewTest : public CleanRunTest {
protected:
    // A fixture member, so the view outlives every use of it in a test body, including the
    // director's.
    CCEGLView view;
};

TEST_F(ViewTest, TheLayoutFollowsEveryFrameChangeAndRefusesBadInput)
{
    // A new view starts with a 1136x640 frame.
    EXPECT_EQ(view.getFrameSize(), CCSize(1136, 640));
    view.setFrameSize(800, 600);
    EXPECT_EQ(view.getDesignResolutionSize(), CCSize(800, 600)) << "no design size yet: the frame";
    EXPECT_EQ(view.getScaleX(), 1.0f);

    view.setDesignResolutionSize(1136, 640, kResolutionFixedWidth);
    // Fixed width on a square frame: 1136/1136 gives scale 1 and a design height of 1136, so the
    // stored design size follows the frame change.
    view.setFrameSize(1136, 1136);
    EXPECT_EQ(view.getDesignResolutionSize(), CCSize(1136, 1136));
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionFixedWidth);

    // A zero or NaN frame, a negative design width and a zero zoom are each ignored, and the
    // earlier values stay.
    view.setFrameSize(0, 600);
    view.setFrameSize(NAN, 600);
    view.setDesignResolutionSize(-1, 640, kResolutionShowAll);
    view.setFrameZoomFactor(0);
    EXPECT_EQ(view.getFrameSize(), CCSize(1136, 1136));
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionFixedWidth);
    EXPECT_EQ(view.getFrameZoomFactor(), 1.0f);

    // An out-of-range policy value is taken as show all rather than stored as given.
    view.setDesignResolutionSize(1136, 640, static_cast<ResolutionPolicy>(9));
    EXPECT_EQ(view.getResolutionPolicy(), kResolutionShowAll);
}

// Records where the touches it gets lie, in view and GL coordinates.
class WhereDelegate : public CCTouchDelegate {
public:
    // inView holds design points with y growing downward, and inGL holds the same points with y
    // growing upward.
    std::vector<CCPoint> inView;
    std::vector<CCPoint> inGL;
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override
    {
        record(touch);
        // Returning true claims the touch, so its moves and end come to this delegate.
        return true;
    }
    void ccTouchMoved(CCTouch* touch, CCEvent*) override { record(touch); }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override { record(touch); }
    // Cancels are only counted, not located.
    void ccTouchCancelled(CCTouch*, CCEvent*) override { ++cancelled; }
    int cancelled = 0;

private:
    void record(CCTouch* touch)
    {
        inView.push_back(touch->getLocationInView());
        inGL.push_back(touch->getLocation());
    }
};

TEST_F(ViewTest, WindowPixelsBecomeDesignPointsThroughTheViewport)
{
    // Show all on 1280x720: scale 1.125 and a one-pixel bar on each side.
    view.setFrameSize(1280, 720);
    view.setDesignResolutionSize(1136, 640, kResolutionShowAll);
    CCDirector::sharedDirector()->setOpenGLView(&view);
    WhereDelegate delegate;
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(&delegate, 0, true);

    const int id = 0;
    // x is the 1 px bar plus 100 design points x 1.125, so it maps back to 100. y 720 is the
    // bottom pixel row, which is 640 in view coordinates and 0 in GL.
    const float startX = 1 + 100 * 1.125f, startY = 720;
    // (1279, 0) is the top-right corner of the viewport: (1279 - 1) / 1.125 = 1136.
    const float endX = 1279, endY = 0;
    view.handleTouchesBegin(1, &id, &startX, &startY);
    view.handleTouchesMove(1, &id, &endX, &endY);
    view.handleTouchesEnd(1, &id, &endX, &endY);
    // This move comes after the end, with an id that has no live touch, so it is dropped.
    view.handleTouchesMove(1, &id, &startX, &startY);

    ASSERT_EQ(delegate.inView.size(), 3u) << "a touch that ended gets no more events";
    expectNear(delegate.inView[0], {100, 640});
    expectNear(delegate.inGL[0], {100, 0});
    expectNear(delegate.inView[1], {1136, 0});
    expectNear(delegate.inGL[1], {1136, 640});
}

TEST_F(ViewTest, APressWhoseReleaseWasLostIsCancelledByTheNextPress)
{
    CCDirector::sharedDirector()->setOpenGLView(&view);
    WhereDelegate delegate;
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(&delegate, 0, true);
    const int ids[] = {0, 0};
    const float xs[] = {5, 6};
    const float ys[] = {5, 6};
    view.handleTouchesBegin(1, ids, xs, ys);
    // Id 0 is still down, so the earlier press is cancelled and a new one begins. The second entry
    // with the same id in this call is not read.
    view.handleTouchesBegin(2, ids, xs, ys);
    EXPECT_EQ(delegate.cancelled, 1);
    view.handleTouchesEnd(1, ids, xs, ys);
    EXPECT_EQ(delegate.inView.size(), 3u) << "began, began again, ended; the repeated id is read once";
}

} // namespace
