/*
 * Checks the kmGL matrix stack through its plain C-style interface: the order in which steps
 * compose, push and pop nesting, separate projection and model-view stacks, and conversion between
 * affine transforms and 4x4 matrices. kmGLGetMatrix reads a chosen stack's top, and GLToCGAffine
 * turns it into an affine transform that each test maps a point through.
 */
#include "base/kmGL.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

namespace {

constexpr float kTolerance = 1e-4f;

class MatrixStackTest : public CleanRunTest {
protected:
    static CCPoint transformedByTop(const CCPoint& point)
    {
        kmMat4 top;
        // The mode is named in the call, so the read does not depend on which stack kmGLMatrixMode
        // last selected.
        kmGLGetMatrix(KM_GL_MODELVIEW, &top);
        return CCPointApplyAffineTransform(point, GLToCGAffine(top));
    }
};

TEST_F(MatrixStackTest, StepsApplyInReverseOrderOfTheCalls)
{
    kmGLTranslatef(10, 0, 0);
    kmGLRotatef(90, 0, 0, 1);
    // The scale is the last call, so it is the first step applied to the point.
    kmGLScalef(2, 2, 1);
    // (1,0) scaled to (2,0), turned counter-clockwise to (0,2), moved to (10,2).
    const CCPoint p = transformedByTop({1, 0});
    EXPECT_NEAR(p.x, 10, kTolerance);
    EXPECT_NEAR(p.y, 2, kTolerance);
}

TEST_F(MatrixStackTest, PushAndPopNestAndAnExtraPopKeepsTheBaseMatrix)
{
    kmGLTranslatef(5, 0, 0);
    kmGLPushMatrix();
    kmGLTranslatef(0, 7, 0);
    kmGLPushMatrix();
    // The top becomes identity, while the two copies below keep their translations for the pops
    // that follow.
    kmGLLoadIdentity();
    EXPECT_EQ(transformedByTop({0, 0}), CCPoint(0, 0));
    kmGLPopMatrix();
    EXPECT_EQ(transformedByTop({0, 0}), CCPoint(5, 7));
    kmGLPopMatrix();
    EXPECT_EQ(transformedByTop({0, 0}), CCPoint(5, 0));

    // Only the base matrix remains here, and the pop leaves it unchanged.
    kmGLPopMatrix();
    EXPECT_EQ(transformedByTop({0, 0}), CCPoint(5, 0)) << "popping the last matrix is refused";
}

TEST_F(MatrixStackTest, ModesKeepSeparateStacks)
{
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLTranslatef(1, 2, 3);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    EXPECT_EQ(transformedByTop({0, 0}), CCPoint(0, 0));
    kmMat4 projection;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    // The translation sits in elements 12 to 14; x = 1 and z = 3 are checked.
    EXPECT_EQ(projection.mat[12], 1);
    EXPECT_EQ(projection.mat[14], 3);
}

TEST_F(MatrixStackTest, AffineTransformRoundTripsThroughAMatrix)
{
    const CCAffineTransform t = CCAffineTransformMake(1, 2, 3, 4, 5, 6);
    kmMat4 matrix;
    // Six distinct coefficients make any mix-up between components visible after the round trip.
    CGAffineToGL(t, &matrix);
    kmGLMultMatrix(&matrix);
    kmMat4 top;
    kmGLGetMatrix(KM_GL_MODELVIEW, &top);
    EXPECT_TRUE(CCAffineTransformEqualToTransform(GLToCGAffine(top), t));
}

} // namespace
