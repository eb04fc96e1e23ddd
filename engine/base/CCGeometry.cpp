/*
 * Implements the point and rectangle operations longer than one line: vector angles, rotation,
 * line and segment intersection, rectangle tests and a clamp.
 */
#include "base/CCGeometry.h"

#include <algorithm>
#include <cfloat>

CCPoint::CCPoint(const CCSize& size) : x(size.width), y(size.height) {}

bool CCPoint::fuzzyEquals(const CCPoint& other, float variance) const
{
    return std::fabs(x - other.x) <= variance && std::fabs(y - other.y) <= variance;
}

float CCPoint::getAngle(const CCPoint& other) const
{
    const CCPoint a = normalize();
    const CCPoint b = other.normalize();
    // Atan2 of the cross and dot of the unit vectors gives the signed angle in (-π, π]: from (1,0)
    // to (0,1), cross 1 and dot 0 give π/2.
    const float angle = std::atan2(a.cross(b), a.dot(b));
    return std::fabs(angle) < FLT_EPSILON ? 0.0f : angle;
}

CCPoint CCPoint::normalize() const
{
    const float length = getLength();
    // Checking for zero length avoids dividing by zero.
    return length == 0.0f ? CCPoint() : *this / length;
}

CCPoint CCPoint::rotateByAngle(const CCPoint& pivot, float angle) const
{
    const CCPoint offset = *this - pivot;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The usual 2D rotation of the offset, moved back to the pivot: (1,0) about the origin by π/2
    // gives (0,1).
    return pivot + CCPoint(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
}

bool CCPoint::isLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D,
                              float* S, float* T)
{
    if ((A == B) || (C == D)) {
        return false;
    }
    const CCPoint ab = B - A;
    const CCPoint cd = D - C;
    const CCPoint ca = A - C;
    // The cross product of the two directions; zero means parallel. For A(0,0), B(2,0), C(1,-1),
    // D(1,1) it is 4, and S and T both come to 2/4 = 0.5, the point (1,0).
    const float denominator = cd.y * ab.x - cd.x * ab.y;
    if (denominator == 0.0f) {
        return false;
    }
    if (S) {
        *S = (cd.x * ca.y - cd.y * ca.x) / denominator;
    }
    if (T) {
        *T = (ab.x * ca.y - ab.y * ca.x) / denominator;
    }
    return true;
}

bool CCPoint::isSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D)
{
    float s = 0.0f;
    float t = 0.0f;
    // Both parameters must lie in [0,1], ends included; parallel segments, collinear ones too,
    // give false.
    return isLineIntersect(A, B, C, D, &s, &t) && s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f;
}

bool CCRect::containsPoint(const CCPoint& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool CCRect::intersectsRect(const CCRect& rect) const
{
    // Strict comparisons, so rectangles sharing only an edge count as intersecting.
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() || getMaxY() < rect.getMinY() ||
             rect.getMaxY() < getMinY());
}

CCRect CCRect::united(const CCRect& rect) const
{
    const float minX = std::min(getMinX(), rect.getMinX());
    const float minY = std::min(getMinY(), rect.getMinY());
    const float maxX = std::max(getMaxX(), rect.getMaxX());
    const float maxY = std::max(getMaxY(), rect.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

float clampf(float value, float minInclusive, float maxInclusive)
{
    if (minInclusive > maxInclusive) {
        std::swap(minInclusive, maxInclusive);
    }
    // After the swap, clampf(12, 10, 0) gives 10.
    return value < minInclusive ? minInclusive : (value < maxInclusive ? value : maxInclusive);
}
