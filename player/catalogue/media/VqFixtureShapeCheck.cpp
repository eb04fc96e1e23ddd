#include "catalogue/media/VqFixtureShapeCheck.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct Point {
    double x;
    double y;
};

// Box2D merges points closer than this (squared, metres) before it builds the hull.
constexpr double kWeldDistanceSquared = (0.5 * b2_linearSlop) * (0.5 * b2_linearSlop);
// Box2D's float arithmetic of hull area, centroid and inertia errs by a few FLT_EPSILON
// of the squares of the coordinates; these margins keep accepted shapes well clear.
constexpr double kMinimumArea = 10.0 * FLT_EPSILON;
constexpr double kSliverMargin = 64.0 * FLT_EPSILON;
constexpr double kInertiaMargin = 16.0 * FLT_EPSILON;

bool isBoundedCoordinate(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxFixtureCoordinate;
}

bool isBoundedPoint(const b2Vec2& point)
{
    return isBoundedCoordinate(point.x) && isBoundedCoordinate(point.y);
}

double cross(const Point& o, const Point& a, const Point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double distanceSquared(const Point& a, const Point& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The points with Box2D's near-duplicates merged, first occurrence kept.
std::vector<Point> welded(const b2Vec2* points, int count)
{
    std::vector<Point> unique;
    for (int i = 0; i < count; ++i) {
        const Point point{points[i].x, points[i].y};
        const bool duplicate = std::any_of(unique.begin(), unique.end(), [&](const Point& kept) {
            return distanceSquared(point, kept) < kWeldDistanceSquared;
        });
        if (!duplicate) {
            unique.push_back(point);
        }
    }
    return unique;
}

// The convex hull, counter-clockwise, without collinear points (monotone chain).
std::vector<Point> convexHull(std::vector<Point> points)
{
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<Point> hull(2 * points.size());
    std::size_t size = 0;
    // Each chain may pop back to `minimumSize` points, never into the chain before it.
    const auto addChain = [&](std::size_t minimumSize, auto first, auto last) {
        for (auto it = first; it != last; ++it) {
            while (size >= minimumSize && cross(hull[size - 2], hull[size - 1], *it) <= 0.0) {
                --size;
            }
            hull[size++] = *it;
        }
    };
    addChain(2, points.begin(), points.end());
    addChain(size + 1, std::next(points.rbegin()), points.rend());
    hull.resize(size > 0 ? size - 1 : 0);
    return hull;
}

struct HullMeasure {
    double area = 0.0;
    Point centroid{0.0, 0.0};
    double extentSquared = 0.0;
};

HullMeasure measure(const std::vector<Point>& hull)
{
    HullMeasure result;
    const Point& origin = hull.front();
    double weightedX = 0.0;
    double weightedY = 0.0;
    for (std::size_t i = 1; i + 1 < hull.size(); ++i) {
        const double triangle = 0.5 * cross(origin, hull[i], hull[i + 1]);
        result.area += triangle;
        weightedX += triangle * (origin.x + hull[i].x + hull[i + 1].x) / 3.0;
        weightedY += triangle * (origin.y + hull[i].y + hull[i + 1].y) / 3.0;
    }
    if (result.area > 0.0) {
        result.centroid = {weightedX / result.area, weightedY / result.area};
    }
    for (const Point& a : hull) {
        for (const Point& b : hull) {
            result.extentSquared = std::max(result.extentSquared, distanceSquared(a, b));
        }
    }
    return result;
}

// Box2D finds a body's inertia about its centre by subtracting mass x |centre|^2 from
// the inertia about the origin; the shape's own inertia (per mass) must stay well above
// that subtraction's rounding. A disc has the least inertia for its area: area / 2pi.
bool keepsInertia(double inertiaPerMass, const Point& centre)
{
    return inertiaPerMass > kInertiaMargin * (centre.x * centre.x + centre.y * centre.y);
}

} // namespace

bool isSoundPolygon(const b2Vec2* points, int count)
{
    if (count < 3 || count > kMaxFixturePolygonPoints || !std::all_of(points, points + count, isBoundedPoint)) {
        return false;
    }
    const std::vector<Point> unique = welded(points, count);
    if (unique.size() < 3) {
        return false;
    }
    const std::vector<Point> hull = convexHull(unique);
    if (hull.size() < 3) {
        return false;
    }
    const HullMeasure hullMeasure = measure(hull);
    return hullMeasure.area > kMinimumArea && hullMeasure.area > kSliverMargin * hullMeasure.extentSquared &&
           keepsInertia(hullMeasure.area / (2.0 * std::numbers::pi), hullMeasure.centroid);
}

bool isSoundCircle(const b2Vec2& centre, float radius)
{
    if (!isBoundedPoint(centre) || !isBoundedCoordinate(radius) || radius < 0.0f) {
        return false;
    }
    // A circle of radius 0 has no mass, so nothing is subtracted.
    return radius == 0.0f || keepsInertia(0.5 * radius * radius, {centre.x, centre.y});
}
