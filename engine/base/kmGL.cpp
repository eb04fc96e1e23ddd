/*
 * Holds a model-view and a projection stack of kmMat4 values in a static built on first use, with
 * a pointer naming the stack that kmGLMatrixMode last selected. Push copies the top and pop keeps
 * the last matrix, so every stack always has a top. Load, translate, rotate and scale rewrite the
 * top, the last three by multiplying a new matrix onto its right. kmGLGetMatrix and the affine
 * converters read or build matrices without touching the selection.
 */
#include "base/kmGL.h"

#include "platform/CCEngineLog.h"

#include <cmath>
#include <vector>

namespace {

struct MatrixStacks {
    std::vector<kmMat4> modelView;
    std::vector<kmMat4> projection;
    std::vector<kmMat4>* current = nullptr;

    MatrixStacks() { reset(); }

    void reset()
    {
        kmMat4 identity;
        kmMat4Identity(&identity);
        modelView.assign(1, identity);
        projection.assign(1, identity);
        current = &modelView;
    }
};

MatrixStacks& stacks()
{
    static MatrixStacks instance;
    return instance;
}

kmMat4& top()
{
    return stacks().current->back();
}

kmMat4 makeMatrix(std::initializer_list<float> columnMajor)
{
    kmMat4 matrix{};
    int i = 0;
    for (float value : columnMajor) {
        matrix.mat[i++] = value;
    }
    return matrix;
}

} // namespace

void kmMat4Identity(kmMat4* out)
{
    *out = makeMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

void kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b)
{
    kmMat4 product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // Entry (row, column) is that row of a times that column of b; summing into the
                // local product before the final store is what lets out alias a or b.
                sum += a->mat[k * 4 + row] * b->mat[column * 4 + k];
            }
            product.mat[column * 4 + row] = sum;
        }
    }
    *out = product;
}

void kmMat4OrthographicProjection(kmMat4* out, float left, float right, float bottom, float top, float nearVal,
                                  float farVal)
{
    const float width = right - left;
    const float height = top - bottom;
    const float depth = farVal - nearVal;
    *out = makeMatrix({2.0f / width, 0, 0, 0, 0, 2.0f / height, 0, 0, 0, 0, -2.0f / depth, 0,
                       -(right + left) / width, -(top + bottom) / height, -(farVal + nearVal) / depth, 1});
}

void kmGLMatrixMode(unsigned int mode)
{
    if (mode == KM_GL_MODELVIEW) {
        stacks().current = &stacks().modelView;
    } else if (mode == KM_GL_PROJECTION) {
        stacks().current = &stacks().projection;
    } else {
        // Any other mode leaves the current stack as it was.
        ccEngineLog("kmGLMatrixMode: unknown matrix mode 0x%x ignored", mode);
    }
}

void kmGLPushMatrix()
{
    std::vector<kmMat4>& stack = *stacks().current;
    stack.push_back(stack.back());
}

void kmGLPopMatrix()
{
    std::vector<kmMat4>& stack = *stacks().current;
    // Keeping one matrix means top() never calls back() on an empty vector.
    if (stack.size() <= 1) {
        ccEngineLog("kmGLPopMatrix: more pops than pushes; the last matrix stays");
        return;
    }
    stack.pop_back();
}

void kmGLLoadIdentity()
{
    kmMat4Identity(&top());
}

void kmGLMultMatrix(const kmMat4* matrix)
{
    kmMat4Multiply(&top(), &top(), matrix);
}

void kmGLTranslatef(float x, float y, float z)
{
    const kmMat4 translation = makeMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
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
    // Degrees to radians: 180 becomes pi, so c = -1, s = 0 and t = 2, and the rotation negates
    // both axes normal to (x, y, z).
    const float radians = angle * static_cast<float>(M_PI) / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float t = 1.0f - c;
    const kmMat4 rotation = makeMatrix({t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0,
                                        t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0,
                                        t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0,
                                        0, 0, 0, 1});
    kmGLMultMatrix(&rotation);
}

void kmGLScalef(float x, float y, float z)
{
    // The factors sit on the diagonal; a zero factor flattens that axis.
    const kmMat4 scale = makeMatrix({x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1});
    kmGLMultMatrix(&scale);
}

void kmGLGetMatrix(unsigned int mode, kmMat4* out)
{
    // Only KM_GL_PROJECTION reads the projection stack; every other value, unknown ones included,
    // reads model-view, whatever the current mode is.
    if (mode == KM_GL_PROJECTION) {
        *out = stacks().projection.back();
    } else {
        *out = stacks().modelView.back();
    }
}

void kmGLFreeAll()
{
    stacks().reset();
}

void CGAffineToGL(const CCAffineTransform& t, kmMat4* out)
{
    *out = makeMatrix({t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1});
}

CCAffineTransform GLToCGAffine(const kmMat4& m)
{
    // Takes a, b from column 0, c, d from column 1 and tx, ty from column 3; the z row and column
    // are dropped.
    return {m.mat[0], m.mat[1], m.mat[4], m.mat[5], m.mat[12], m.mat[13]};
}
