// CCAffineTransform: the 2D affine placement of a node, mapping a point (x, y) to
// (a*x + c*y + tx, b*x + d*y + ty), and the helpers that combine and apply it.
#pragma once

#include "base/CCGeometry.h"

struct CCAffineTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;
};

constexpr CCAffineTransform CCAffineTransformIdentity{};

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
CCAffineTransform CCAffineTransformMakeIdentity();

CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
// Applies only the linear part (a size is a vector, not a place).
CCSize CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t);
// The axis-aligned box around the transformed corners of `rect`.
CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t);

// Each of these applies its step before `t` (in the transform's own space).
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
// `angle` in radians, counter-clockwise.
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);

// `t1` followed by `t2`: applying the result equals applying t1, then t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
// The inverse; a singular transform (determinant 0) yields the identity, so a node
// scaled to zero maps points somewhere finite instead of to infinity.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);
