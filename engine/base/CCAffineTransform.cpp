/*
 * Implements the 2D affine helpers as value functions over the six-field transform. Translate,
 * rotate and scale each build a primitive transform and concatenate it in front of the given one,
 * so the new step acts first, in the transform's own space. Invert falls back to the identity when
 * the determinant is zero or not finite.
 */
#include "base/CCAffineTransform.h"

#include <algorithm>
#include <cmath>

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    return {a, b, c, d, tx, ty};
}

CCAffineTransform CCAffineTransformMakeIdentity()
{
    return CCAffineTransformIdentity;
}

CCPoint CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t)
{
    // Example: a=2, d=3, tx=10 with b=c=ty=0 maps (1, 1) to (12, 3).
    return {t.a * point.x + t.c * point.y + t.tx, t.b * point.x + t.d * point.y + t.ty};
}

CCSize CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t)
{
    return {t.a * size.width + t.c * size.height, t.b * size.width + t.d * size.height};
}

CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& t)
{
    // All four corners are needed because a rotation can carry any of them to an extreme.
    const CCPoint corners[4] = {
        CCPointApplyAffineTransform({rect.getMinX(), rect.getMinY()}, t),
        CCPointApplyAffineTransform({rect.getMaxX(), rect.getMinY()}, t),
        CCPointApplyAffineTransform({rect.getMinX(), rect.getMaxY()}, t),
        CCPointApplyAffineTransform({rect.getMaxX(), rect.getMaxY()}, t),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const CCPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    // Example: a 2x1 rect at the origin rotated by 90 degrees maps (x, y) to (-y, x). The corners
    // become (0,0), (0,2), (-1,0) and (-1,2), giving the box (-1, 0, 1, 2), up to rounding.
    return {minX, minY, maxX - minX, maxY - minY};
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty)
{
    // Example: translating a scale-by-2 transform by (1, 0) gives tx = 1*2 = 2, i.e. the move
    // happens before the scale.
    return CCAffineTransformConcat(CCAffineTransformMake(1, 0, 0, 1, tx, ty), t);
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle)
{
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    // (cos, sin, -sin, cos) turns (1, 0) into (cos, sin), counter-clockwise when y points up.
    return CCAffineTransformConcat(CCAffineTransformMake(cosine, sine, -sine, cosine, 0, 0), t);
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy)
{
    return CCAffineTransformConcat(CCAffineTransformMake(sx, 0, 0, sy, 0, 0), t);
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2)
{
    // t1's linear part multiplied by t2's, with t1's offset carried through t2's linear part and
    // t2's offset then added.
    return {t1.a * t2.a + t1.b * t2.c,
            t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx,
            t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2)
{
    // Exact float comparison; values differing only by rounding compare unequal.
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t)
{
    const float determinant = t.a * t.d - t.b * t.c;
    // The finiteness check also catches NaN or overflowed entries, returning the identity rather
    // than a transform full of NaN.
    if (determinant == 0.0f || !std::isfinite(determinant)) {
        return CCAffineTransformIdentity;
    }
    const float inverse = 1.0f / determinant;
    // Example: (2, 0, 0, 2, 4, 0) has determinant 4. Its inverse has a = d = 0.5 and tx = 0.25 *
    // (0 - 2*4) = -2, matching x to (x - 4) / 2.
    return {inverse * t.d,
            -inverse * t.b,
            -inverse * t.c,
            inverse * t.a,
            inverse * (t.c * t.ty - t.d * t.tx),
            inverse * (t.b * t.tx - t.a * t.ty)};
}
