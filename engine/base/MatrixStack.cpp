/*
 * Keeps a model-view and a projection stack of column-major 4x4 matrices in one static object
 * built on first use, plus the arithmetic that fills them. A pointer picks the stack that load,
 * push, pop and the transform calls act on, while topMatrix reads either stack by name. Each stack
 * holds at least one matrix: reset seeds an identity and pop refuses the last, so top() can take
 * back() unchecked. Translate and rotate multiply their matrix onto the right of the top, so the
 * call made last transforms vertices first.
 */
#include "base/MatrixStack.h"

#include "base/CCGeometry.h"
#include "platform/CCEngineLog.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

struct MatrixStacks {
    std::vector<Matrix4> modelView;
    std::vector<Matrix4> projection;
    // Points at the vector object, not its elements, so it stays valid when push_back reallocates.
    std::vector<Matrix4>* selected = nullptr;

    MatrixStacks() { reset(); }

    void reset()
    {
        modelView.assign(1, identityMatrix());
        projection.assign(1, identityMatrix());
        selected = &modelView;
    }

    std::vector<Matrix4>& stack(MatrixStack which) { return which == MatrixStack::Projection ? projection : modelView; }
};

MatrixStacks& stacks()
{
    static MatrixStacks instance;
    return instance;
}

Matrix4& top()
{
    return stacks().selected->back();
}

// Values are copied in order; Matrix4{} zero-fills, so any entries past the list stay 0.
Matrix4 makeMatrix(std::initializer_list<float> columnMajor)
{
    Matrix4 matrix{};
    int i = 0;
    for (float value : columnMajor) {
        matrix.elements[i++] = value;
    }
    return matrix;
}

} // namespace

// --- arithmetic --------------------------------------------------------------------------------

Matrix4 identityMatrix()
{
    return makeMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

Matrix4 multiplyMatrices(const Matrix4& a, const Matrix4& b)
{
    Matrix4 product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Row `row` of a dotted with column `column` of b; with a translation as a and a
                // scale as b, points are scaled and then moved.
                sum += a.elements[k * 4 + row] * b.elements[column * 4 + k];
            }
            product.elements[column * 4 + row] = sum;
        }
    }
    return product;
}

Matrix4 orthographicProjection(float left, float right, float bottom, float top, float zNear, float zFar)
{
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zFar - zNear;
    // For a 480 x 320 window with zNear -1024 and zFar 1024, x scale 2/480 and offset -1 map
    // 0..480 onto -1..1, and the z offset is -(1024 - 1024) / 2048 = 0.
    return makeMatrix({2.0f / width, 0, 0, 0, 0, 2.0f / height, 0, 0, 0, 0, -2.0f / depth, 0,
                       -(right + left) / width, -(top + bottom) / height, -(zFar + zNear) / depth, 1});
}

Matrix4 affineToMatrix(const CCAffineTransform& t)
{
    return makeMatrix({t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1});
}

CCAffineTransform matrixToAffine(const Matrix4& m)
{
    const float* e = m.elements;
    return {e[0], e[1], e[4], e[5], e[12], e[13]};
}

// --- the stacks --------------------------------------------------------------------------------

void selectMatrixStack(MatrixStack stack)
{
    stacks().selected = &stacks().stack(stack);
}

void loadMatrix(const Matrix4& matrix)
{
    top() = matrix;
}

Matrix4 topMatrix(MatrixStack stack)
{
    return stacks().stack(stack).back();
}

void resetMatrixStacks()
{
    stacks().reset();
}

void kmGLPushMatrix()
{
    std::vector<Matrix4>& stack = *stacks().selected;
    // The new level starts as a copy of the current top, so transforms added after a push are
    // undone by the matching pop.
    stack.push_back(stack.back());
}

void kmGLPopMatrix()
{
    std::vector<Matrix4>& stack = *stacks().selected;
    if (stack.size() <= 1) {
        ccEngineLog("kmGLPopMatrix: more pops than pushes; the last matrix stays");
        return;
    }
    stack.pop_back();
}

void kmGLMultMatrix(const Matrix4* matrix)
{
    top() = multiplyMatrices(top(), *matrix);
}

void kmGLTranslatef(float x, float y, float z)
{
    const Matrix4 translation = makeMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
    kmGLMultMatrix(&translation);
}

void kmGLRotatef(float angle, float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f) {
        return;
    }
    x /= length;
    y /= length;
    z /= length;
    const float radians = angle * kRadiansPerDegree;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float t = 1.0f - c;
    // Axis-angle rotation written column by column; for 90 degrees about (0, 0, 1), c = 0, s = 1
    // and t = 1, so column 0 is (0, 1, 0) and the x axis turns onto y.
    const Matrix4 rotation = makeMatrix({t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0,
                                         t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0,
                                         t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0,
                                         0, 0, 0, 1});
    kmGLMultMatrix(&rotation);
}
