/*
 * Checks CCPoint, CCRect and clampf math against hand-traced values: angles and rotation about a
 * pivot, length, lerp and normalize, the parameters of line intersection, rect edges and union,
 * and clamping. Degenerate input is covered: zero vectors, parallel lines, a line that is a point
 * and a tiny angle.
 */
#include "base/CCGeometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

void expectNear(const CCPoint& actual, const CCPoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(GeometryTest, AnglesAndRotation)
{
    expectNear(CCPoint::forAngle(kPi / 2), CCPoint(0, 1));
    // Rotating (2,1) about (1,1): the offset (1,0) turns to (0,1), giving (1,2).
    expectNear(CCPoint(2, 1).rotateByAngle(CCPoint(1, 1), kPi / 2), CCPoint(1, 2));
    // getAngle is signed: +π/2 when the other vector is counterclockwise, −π/2 when clockwise.
    EXPECT_NEAR(CCPoint(1, 0).getAngle(CCPoint(0, 5)), kPi / 2, 1e-5f);
    EXPECT_NEAR(CCPoint(1, 0).getAngle(CCPoint(0, -5)), -kPi / 2, 1e-5f);
    EXPECT_EQ(CCPoint(1, 0).getAngle(CCPoint(3, 0)), 0.0f);
    EXPECT_EQ(CCPoint(1, 0).getAngle(CCPoint(1, FLT_EPSILON / 4)), 0.0f) << "tiny angles read as 0";
}

TEST(GeometryTest, LengthDistanceLerpNormalize)
{
    // A 3-4-5 triangle.
    EXPECT_FLOAT_EQ(ccpDistance(CCPoint(1, 1), CCPoint(4, 5)), 5.0f);
    expectNear(ccpLerp(CCPoint(0, 0), CCPoint(10, -10), 0.25f), CCPoint(2.5f, -2.5f));
    expectNear(CCPoint(3, 4).normalize(), CCPoint(0.6f, 0.8f));
    EXPECT_EQ(CCPointZero.normalize(), CCPointZero) << "normalising zero must not divide by zero";
    // Each coordinate may differ by up to the given variance: 0.05 is within 0.051, but 0.1 is not
    // within 0.05.
    EXPECT_TRUE(CCPoint(1, 1).fuzzyEquals(CCPoint(1.05f, 0.95f), 0.051f));
    EXPECT_FALSE(CCPoint(1, 1).fuzzyEquals(CCPoint(1.1f, 1), 0.05f));
}

TEST(GeometryTest, LineIntersectionParameters)
{
    float s = 0;
    float t = 0;
    // s is the fraction along the first line (x=1 of 0..4 is 0.25); t is the fraction along the
    // second (y=0 halfway from -1 to 1).
    ASSERT_TRUE(CCPoint::isLineIntersect(CCPoint(0, 0), CCPoint(4, 0), CCPoint(1, -1), CCPoint(1, 1), &s, &t));
    EXPECT_FLOAT_EQ(s, 0.25f);
    EXPECT_FLOAT_EQ(t, 0.5f);

    // Infinite lines meet beyond the segment: S > 1, and the segments do not cross.
    ASSERT_TRUE(CCPoint::isLineIntersect(CCPoint(0, 0), CCPoint(1, 0), CCPoint(3, -1), CCPoint(3, 1), &s, &t));
    // x=3 is three lengths along a line running from 0 to 1.
    EXPECT_FLOAT_EQ(s, 3.0f);
    EXPECT_FALSE(CCPoint::isSegmentIntersect(CCPoint(0, 0), CCPoint(1, 0), CCPoint(3, -1), CCPoint(3, 1)));
    EXPECT_TRUE(CCPoint::isSegmentIntersect(CCPoint(0, 0), CCPoint(4, 0), CCPoint(1, -1), CCPoint(1, 1)));

    EXPECT_FALSE(CCPoint::isLineIntersect(CCPoint(0, 0), CCPoint(1, 1), CCPoint(0, 1), CCPoint(1, 2), &s, &t))
        << "parallel lines";
    EXPECT_FALSE(CCPoint::isLineIntersect(CCPoint(0, 0), CCPoint(0, 0), CCPoint(0, 1), CCPoint(1, 2), &s, &t))
        << "a line that is a point";
}

TEST(GeometryTest, RectangleContainsItsEdgesAndUnites)
{
    const CCRect hitArea(150, 100, 100, 100);
    // Edges count as inside: 250 is the right edge, 150+100.
    EXPECT_TRUE(hitArea.containsPoint(CCPoint(250, 150)));
    EXPECT_TRUE(hitArea.containsPoint(CCPoint(150, 100)));
    EXPECT_FALSE(hitArea.containsPoint(CCPoint(250.5f, 150)));
    // Union spans x from -5 to 10 and y from 0 to 25, giving 15×25.
    EXPECT_EQ(CCRect(0, 0, 10, 10).united(CCRect(-5, 5, 10, 20)), CCRect(-5, 0, 15, 25));
    // Rects that touch at a corner intersect; a gap of 1 does not.
    EXPECT_TRUE(CCRect(0, 0, 10, 10).intersectsRect(CCRect(10, 10, 5, 5)));
    EXPECT_FALSE(CCRect(0, 0, 10, 10).intersectsRect(CCRect(11, 0, 5, 5)));
}

TEST(GeometryTest, ClampAcceptsBoundsInEitherOrder)
{
    // Traced: (-5, 1, 0) clamps to 0, the lower of the two bounds.
    EXPECT_EQ(clampf(5, 0, 1), 1.0f);
    EXPECT_EQ(clampf(-5, 1, 0), 0.0f);
    EXPECT_EQ(clampf(0.5f, 0, 1), 0.5f);
}

} // namespace
