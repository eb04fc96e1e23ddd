// CCPoint, CCSize, CCRect and the point helpers the player uses (angles in radians
// unless a name says degrees).
#pragma once

#include <cmath>

// Between degrees (node rotations, clockwise) and radians (physics and trigonometry): one
// precision for every caller.
inline constexpr float kRadiansPerDegree = 0.017453292f;
inline constexpr float kDegreesPerRadian = 57.29578f;

class CCSize;

class CCPoint {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr CCPoint() = default;
    constexpr CCPoint(float px, float py) : x(px), y(py) {}
    explicit CCPoint(const CCSize& size);

    void setPoint(float px, float py) { x = px; y = py; }
    bool equals(const CCPoint& other) const { return x == other.x && y == other.y; }
    // True when both coordinates differ by at most `variance`.
    bool fuzzyEquals(const CCPoint& other, float variance) const;

    CCPoint operator+(const CCPoint& o) const { return {x + o.x, y + o.y}; }
    CCPoint operator-(const CCPoint& o) const { return {x - o.x, y - o.y}; }
    CCPoint operator-() const { return {-x, -y}; }
    CCPoint operator*(float s) const { return {x * s, y * s}; }
    CCPoint operator/(float s) const { return {x / s, y / s}; }
    bool operator==(const CCPoint& o) const { return equals(o); }
    bool operator!=(const CCPoint& o) const { return !equals(o); }

    float getLength() const { return std::sqrt(x * x + y * y); }
    float getLengthSq() const { return x * x + y * y; }
    float getDistance(const CCPoint& o) const { return (*this - o).getLength(); }
    float dot(const CCPoint& o) const { return x * o.x + y * o.y; }
    float cross(const CCPoint& o) const { return x * o.y - y * o.x; }
    float getAngle() const { return std::atan2(y, x); }
    // Signed angle from this vector to `other`, 0 when it is too small to tell.
    float getAngle(const CCPoint& other) const;
    // Unit vector; the zero vector stays zero.
    CCPoint normalize() const;
    CCPoint lerp(const CCPoint& other, float alpha) const { return *this * (1.0f - alpha) + other * alpha; }
    // This point turned counter-clockwise by `angle` radians about `pivot`.
    CCPoint rotateByAngle(const CCPoint& pivot, float angle) const;

    static CCPoint forAngle(float angle) { return {std::cos(angle), std::sin(angle)}; }
    // Where the lines A-B and C-D meet, as the parameters along each line: the point is
    // A + S*(B-A) = C + T*(D-C). False when the lines are parallel or a line is a point.
    static bool isLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D,
                                float* S = nullptr, float* T = nullptr);
    // True when the segments A-B and C-D cross.
    static bool isSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);
};

class CCSize {
public:
    float width = 0.0f;
    float height = 0.0f;

    constexpr CCSize() = default;
    constexpr CCSize(float w, float h) : width(w), height(h) {}
    explicit CCSize(const CCPoint& point) : width(point.x), height(point.y) {}

    void setSize(float w, float h) { width = w; height = h; }
    bool equals(const CCSize& o) const { return width == o.width && height == o.height; }
    bool operator==(const CCSize& o) const { return equals(o); }
    bool operator!=(const CCSize& o) const { return !equals(o); }
    CCSize operator*(float s) const { return {width * s, height * s}; }
    CCSize operator/(float s) const { return {width / s, height / s}; }
};

class CCRect {
public:
    CCPoint origin;
    CCSize size;

    constexpr CCRect() = default;
    constexpr CCRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    void setRect(float x, float y, float w, float h) { origin = {x, y}; size = {w, h}; }
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }

    bool equals(const CCRect& o) const { return origin.equals(o.origin) && size.equals(o.size); }
    bool operator==(const CCRect& o) const { return equals(o); }
    // Edges count as inside.
    bool containsPoint(const CCPoint& point) const;
    bool intersectsRect(const CCRect& rect) const;
    // The smallest rectangle holding both.
    CCRect united(const CCRect& rect) const;
};

constexpr CCPoint CCPointZero{};
constexpr CCSize CCSizeZero{};
constexpr CCRect CCRectZero{};

inline CCPoint ccp(float x, float y) { return {x, y}; }
inline CCPoint ccpAdd(const CCPoint& a, const CCPoint& b) { return a + b; }
inline CCPoint ccpSub(const CCPoint& a, const CCPoint& b) { return a - b; }
inline CCPoint ccpMult(const CCPoint& a, float s) { return a * s; }
inline float ccpLength(const CCPoint& a) { return a.getLength(); }
inline float ccpDistance(const CCPoint& a, const CCPoint& b) { return a.getDistance(b); }
inline CCPoint ccpNormalize(const CCPoint& a) { return a.normalize(); }
inline CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha) { return a.lerp(b, alpha); }
inline CCPoint ccpForAngle(float angle) { return CCPoint::forAngle(angle); }
inline float ccpToAngle(const CCPoint& a) { return a.getAngle(); }
inline bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance) { return a.fuzzyEquals(b, variance); }
inline CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle) { return v.rotateByAngle(pivot, angle); }
inline float ccpAngleSigned(const CCPoint& a, const CCPoint& b) { return a.getAngle(b); }
inline bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S, float* T)
{
    return CCPoint::isLineIntersect(A, B, C, D, S, T);
}
inline bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D)
{
    return CCPoint::isSegmentIntersect(A, B, C, D);
}
inline CCRect CCRectMake(float x, float y, float w, float h) { return {x, y, w, h}; }
inline CCSize CCSizeMake(float w, float h) { return {w, h}; }
inline CCPoint CCPointMake(float x, float y) { return {x, y}; }

// The engine's clamp of a float into [min, max] (bounds given in either order).
float clampf(float value, float minInclusive, float maxInclusive);
