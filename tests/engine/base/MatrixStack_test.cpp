/*
 * Checks the matrix stack through kmGL-style calls and the MatrixStack helpers: the order in which
 * steps compose, push and pop nesting, separate projection and model-view stacks, and the round
 * trip between affine transforms and 4x4 matrices. Each test reads the top model-view matrix back
 * as an affine transform and maps a point through it.
 */
#include "base/MatrixStack.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

namespace {

constexpr float kTolerance = 1e-4f;

class MatrixStackTest : public CleanRunTest {
protected:
    static CCPoint transformedByTop(const CCPoint& point)
    {
        return CCPointApplyAffineTransform(point, matrixToAffine(topMatrix(MatrixStack::ModelView)));
    }
};

TEST_F(MatrixStackTest, StepsApplyInReverseOrderOfTheCalls)
{
    kmGLTranslatef(10, 0, 0);
    kmGLRotatef(90, 0, 0, 1);
    // The scale step is built from an affine transform and multiplied in, rather than set by a
    // scale call.
    const Matrix4 scale = affineToMatrix(CCAffineTransformScale(CCAffineTransformIdentity, 2, 2));
    kmGLMultMatrix(&scale);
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
    // loadMatrix replaces the top instead of multiplying it, so (0,0) stays at the origin.
    loadMatrix(identityMatrix());
    EXPECT_EQ(transformedByTop({0, 0}), CCPoint(0, 0));
    kmGLPopMatrix();
    EXPECT_EQ(transformedByTop({0, 0}), CCPoint(5, 7));
    kmGLPopMatrix();
    EXPECT_EQ(transformedByTop({0, 0}), CCPoint(5, 0));

    // Only the base matrix is left, so this pop has nothing pushed to remove.
    kmGLPopMatrix();
    EXPECT_EQ(transformedByTop({0, 0}), CCPoint(5, 0)) << "popping the last matrix is refused";
}

TEST_F(MatrixStackTest, ModesKeepSeparateStacks)
{
    selectMatrixStack(MatrixStack::Projection);
    kmGLTranslatef(1, 2, 3);
    selectMatrixStack(MatrixStack::ModelView);
    EXPECT_EQ(transformedByTop({0, 0}), CCPoint(0, 0));
    const Matrix4 projection = topMatrix(MatrixStack::Projection);
    // Elements 12 to 14 hold the translation, so x = 1 and z = 3 are found there.
    EXPECT_EQ(projection.elements[12], 1);
    EXPECT_EQ(projection.elements[14], 3);
}

TEST_F(MatrixStackTest, AffineTransformRoundTripsThroughAMatrix)
{
    // All six coefficients differ, so any swapped pair would fail the comparison.
    const CCAffineTransform t = CCAffineTransformMake(1, 2, 3, 4, 5, 6);
    const Matrix4 matrix = affineToMatrix(t);
    kmGLMultMatrix(&matrix);
    EXPECT_TRUE(CCAffineTransformEqualToTransform(matrixToAffine(topMatrix(MatrixStack::ModelView)), t));
}

} // namespace
