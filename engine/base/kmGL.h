// The 4x4 matrix stacks that drawing code multiplies node transforms onto, under the
// kazmath-style names the player calls (kmGLPushMatrix, kmGLTranslatef, ...). Matrices
// are column-major, as GL takes them. The stacks belong to the main thread; they never
// touch GL, so they work headless and nest (a visit inside another visit).
#pragma once

#include "base/CCAffineTransform.h"

struct kmMat4 {
    float mat[16];
};

constexpr unsigned int KM_GL_MODELVIEW = 0x1700;
constexpr unsigned int KM_GL_PROJECTION = 0x1701;

void kmMat4Identity(kmMat4* out);
// out = a * b (b applied first). `out` may be `a` or `b`.
void kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b);
// The orthographic projection mapping the box [left, right] x [bottom, top] x
// [-near, -far] onto GL's clip cube.
void kmMat4OrthographicProjection(kmMat4* out, float left, float right, float bottom, float top, float nearVal,
                                  float farVal);

// Chooses the stack that the calls below work on (model-view at start).
void kmGLMatrixMode(unsigned int mode);
void kmGLPushMatrix();
// Popping the last matrix of a stack is refused with a log line.
void kmGLPopMatrix();
void kmGLLoadIdentity();
// Multiplies the top by `matrix` on the right (the new step applies first).
void kmGLMultMatrix(const kmMat4* matrix);
void kmGLTranslatef(float x, float y, float z);
// `angle` in degrees, counter-clockwise about the axis (x, y, z); a zero axis does nothing.
void kmGLRotatef(float angle, float x, float y, float z);
void kmGLScalef(float x, float y, float z);
// Copies the top of the stack `mode` into `out`.
void kmGLGetMatrix(unsigned int mode, kmMat4* out);
// Resets both stacks to a single identity matrix.
void kmGLFreeAll();

// An affine transform as a 4x4 matrix and back (z untouched).
void CGAffineToGL(const CCAffineTransform& transform, kmMat4* out);
CCAffineTransform GLToCGAffine(const kmMat4& matrix);
