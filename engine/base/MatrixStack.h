// The model-view and projection matrix stacks that drawing code multiplies node
// transforms onto, and the 4x4 matrix arithmetic they need. The game code's own drawing
// calls push, pop, multiply, translate and rotate under their kmGL* names; everything
// else here is the engine's. The stacks belong to the main thread; they never touch GL,
// so they work headless and nest (a visit inside another visit).
#pragma once

#include "base/CCAffineTransform.h"

// Column-major, as GL takes it: elements[column * 4 + row].
struct Matrix4 {
    float elements[16];
};

enum class MatrixStack { ModelView, Projection };

Matrix4 identityMatrix();
// a * b: applying the product applies b first, then a.
Matrix4 multiplyMatrices(const Matrix4& a, const Matrix4& b);
// The orthographic projection mapping the box [left, right] x [bottom, top] x
// [-zNear, -zFar] onto GL's clip cube.
Matrix4 orthographicProjection(float left, float right, float bottom, float top, float zNear, float zFar);
// An affine transform as a 4x4 matrix and back (z untouched).
Matrix4 affineToMatrix(const CCAffineTransform& transform);
CCAffineTransform matrixToAffine(const Matrix4& matrix);

// Chooses the stack that the calls below work on (model-view at start).
void selectMatrixStack(MatrixStack stack);
// Replaces the top of the selected stack.
void loadMatrix(const Matrix4& matrix);
// The top of `stack`.
Matrix4 topMatrix(MatrixStack stack);
// Both stacks back to a single identity matrix, model-view selected.
void resetMatrixStacks();

// On the selected stack:
void kmGLPushMatrix();
// Popping the last matrix of a stack is refused with a log line.
void kmGLPopMatrix();
// Multiplies the top by `matrix` on the right (the new step applies first).
void kmGLMultMatrix(const Matrix4* matrix);
void kmGLTranslatef(float x, float y, float z);
// `angle` in degrees, counter-clockwise about the axis (x, y, z); a zero axis does nothing.
void kmGLRotatef(float angle, float x, float y, float z);
