/*
 * Checks the CCAffineTransform helpers: the order Concat and the builders apply their steps,
 * inversion including a matrix with zero determinant, and how rects and sizes are mapped. Each
 * case traces a point by hand and compares within a small tolerance.
 */
#include "base/CCAffineTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Covers float rounding in rotations, where cos(π/2) is not exactly zero.
constexpr float kTolerance = 1e-4f;

void expectPoint(const CCPoint& actual, float x, float y)
{
    EXPECT_NEAR(actual.x, x, kTolerance);
    EXPECT_NEAR(actual.y, y, kTolerance);
}

TEST(CCAffineTransformTest, ConcatAppliesTheFirstTransformFirst)
{
    const CCAffineTransform moveRight = CCAffineTransformMake(1, 0, 0, 1, 10, 0);
    // A counterclockwise quarter turn: (1,0) goes to (0,1).
    const CCAffineTransform quarterTurn = CCAffineTransformRotate(CCAffineTransformIdentity, static_cast<float>(M_PI / 2));

    // Move then turn: (1,0) -> (11,0) -> (0,11). Turn then move: (1,0) -> (0,1) -> (10,1).
    expectPoint(CCPointApplyAffineTransform({1, 0}, CCAffineTransformConcat(moveRight, quarterTurn)), 0, 11);
    expectPoint(CCPointApplyAffineTransform({1, 0}, CCAffineTransformConcat(quarterTurn, moveRight)), 10, 1);
}

TEST(CCAffineTransformTest, BuildersApplyTheirStepBeforeTheGivenTransform)
{
    const CCAffineTransform base = CCAffineTransformMake(2, 0, 0, 2, 100, 0);
    // Translate moves first, then base applies: (1,1) becomes (4,5), then ×2 and +100 in x gives
    // (108,10); Scale gives (3,4), then (106,8).
    expectPoint(CCPointApplyAffineTransform({1, 1}, CCAffineTransformTranslate(base, 3, 4)), 108, 10);
    expectPoint(CCPointApplyAffineTransform({1, 1}, CCAffineTransformScale(base, 3, 4)), 106, 8);
}

TEST(CCAffineTransformTest, InvertUndoesATransformAndSurvivesASingularOne)
{
    const CCAffineTransform t = CCAffineTransformMake(0.5f, -1.5f, 2.0f, 0.25f, 7, -3);
    const CCPoint there = CCPointApplyAffineTransform({3, 4}, t);
    // Mapping the point and then mapping it back through the inverse must return (3,4).
    expectPoint(CCPointApplyAffineTransform(there, CCAffineTransformInvert(t)), 3, 4);

    const CCAffineTransform flattened = CCAffineTransformMake(0, 0, 0, 0, 5, 5);
    // A zero determinant yields the identity rather than infinities.
    EXPECT_TRUE(CCAffineTransformEqualToTransform(CCAffineTransformInvert(flattened), CCAffineTransformIdentity));
}

TEST(CCAffineTransformTest, RectAndSizeUseTheTransformedCorners)
{
    // Rotation comes before the +100 move: corners (0,0) to (40,20) turn to x in [-20,0] and y in
    // [0,40], then shift to x in [80,100], giving origin (80,0) and size 20×40.
    const CCAffineTransform turn = CCAffineTransformRotate(CCAffineTransformMake(1, 0, 0, 1, 100, 0),
                                                           static_cast<float>(M_PI / 2));
    const CCRect box = CCRectApplyAffineTransform(CCRect(0, 0, 40, 20), turn);
    EXPECT_NEAR(box.origin.x, 80, kTolerance);
    EXPECT_NEAR(box.origin.y, 0, kTolerance);
    EXPECT_NEAR(box.size.width, 20, kTolerance);
    EXPECT_NEAR(box.size.height, 40, kTolerance);

    const CCSize moved = CCSizeApplyAffineTransform(CCSize(3, 4), CCAffineTransformMake(2, 0, 0, 2, 50, 50));
    EXPECT_EQ(moved, CCSize(6, 8)) << "a size is not moved by the translation";
}

} // namespace
