/*
 * Tests outline models that turn editor points into Box2D fixture definitions. Points are scaled,
 * divided by 20 and have y negated; a polygon becomes a polygon shape and a circle a circle shape,
 * while outline classes the builder does not handle get a fixed box. The file also covers point
 * editing by index, boxes appended from a size and origin, convexity, and the packed and
 * dictionary forms.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/media/VqModelCircle.h"
#include "catalogue/media/VqModelPolygon.h"

#include "base/CCDictionary.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace catalogue_test;

namespace {

// An outline class the fixture building does not know: it gets the fallback box.
class UnknownOutline : public VqModelClass<UnknownOutline, VqModelPolygon> {
public:
    static constexpr const char kClassName[] = "UnknownOutline";
    using VqModelClass::VqModelClass;
};

using PolygonTest = CatalogueTest;

std::shared_ptr<VqModelPolygon> polygonOf(const std::vector<CCPoint>& points)
{
    auto polygon = VqModelController::createModel<VqModelPolygon>();
    for (const CCPoint& point : points) {
        polygon->addPoint(point, true);
    }
    return polygon;
}

// The definition's shape, owned by the test.
std::unique_ptr<b2Shape> shapeOf(const b2FixtureDef& definition)
{
    // Casting away const lets the unique_ptr delete the shape when the test ends. A null shape
    // gives an empty pointer, which the invalid-outline cases rely on.
    return std::unique_ptr<b2Shape>(const_cast<b2Shape*>(definition.shape));
}

std::vector<b2Vec2> verticesOf(const b2Shape& shape)
{
    // This assumes a polygon shape. Vertices are sorted by x, then y, so tests do not depend on
    // the order or winding Box2D stores.
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    std::vector<b2Vec2> vertices(polygon.m_vertices, polygon.m_vertices + polygon.m_count);
    std::sort(vertices.begin(), vertices.end(), [](const b2Vec2& a, const b2Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    return vertices;
}

TEST_F(PolygonTest, TriangleBecomesAPolygonInMetresWithYFlipped)
{
    auto triangle = polygonOf({{0, 0}, {20, 0}, {20, 20}});
    // With scales of 1, (20, 20) becomes (1, -1) and (20, 0) becomes (1, 0). After sorting, these
    // are the second and third vertices.
    const b2FixtureDef definition = triangle->fixtureDef(1.0f, 1.0f);
    const auto shape = shapeOf(definition);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetType(), b2Shape::e_polygon);
    const std::vector<b2Vec2> vertices = verticesOf(*shape);
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[0], b2Vec2(0.0f, 0.0f));
    EXPECT_EQ(vertices[1], b2Vec2(1.0f, -1.0f));
    EXPECT_EQ(vertices[2], b2Vec2(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(definition.friction, 0.2f);
    EXPECT_EQ(definition.filter.categoryBits, 0x0001);
    EXPECT_EQ(definition.filter.maskBits, 0xFFFF);
}

TEST_F(PolygonTest, EmptyOrTooCloseOutlinesGiveNoShape)
{
    struct Case {
        const char* name;
        std::vector<CCPoint> points;
        bool valid;
    };
    // 0.8 apart fails and 1.2 apart passes, so the minimum spacing lies between them at scale 1.
    // In the last case only the first eight points are checked, so the ninth point, 0.1 from the
    // first, does not fail the outline.
    const Case cases[] = {
        {"empty", {}, false},
        {"two points", {{0, 0}, {20, 0}}, false},
        {"first two 0.8 units apart", {{0, 0}, {0.8f, 0}, {20, 20}}, false},
        {"first two 1.2 units apart", {{0, 0}, {1.2f, 0}, {20, 20}}, true},
        {"ninth point close to the first is not examined", {{0, 0}, {20, 0}, {40, 10}, {40, 30}, {30, 40}, {10, 40}, {-5, 30}, {-5, 10}, {0.1f, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto polygon = polygonOf(c.points);
        EXPECT_EQ(polygon->isValidFixtureShape(1.0f, 1.0f), c.valid);
        const b2FixtureDef definition = polygon->fixtureDef(1.0f, 1.0f);
        EXPECT_EQ(shapeOf(definition) != nullptr, c.valid);
        // Friction is filled in even when the shape pointer is null.
        EXPECT_FLOAT_EQ(definition.friction, 0.2f);
    }
}

TEST_F(PolygonTest, CircleUsesTheRimDistanceAndOnlyTheXScale)
{
    auto circle = VqModelController::createModel<VqModelCircle>();
    circle->addPoint({10, 10}, true);
    EXPECT_FLOAT_EQ(circle->radius(), 0.0f) << "no rim yet";
    circle->addPoint({30, 10}, true);
    // A third point is dropped: the circle keeps only its centre and rim, and the rim (30, 10) is
    // 20 from the centre.
    circle->addPoint({99, 99}, true);
    EXPECT_EQ(circle->pointCount(), 2u) << "a circle holds two points";
    EXPECT_FLOAT_EQ(circle->radius(), 20.0f);

    // The radius is 20 times |-2| over 20, which is 2. The centre's x is 10 times -2 over 20,
    // which is -1; its y is 10 times 1 over 20, negated, which is -0.5. The y scale never enters
    // the radius.
    const auto shape = shapeOf(circle->fixtureDef(-2.0f, 1.0f));
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->GetType(), b2Shape::e_circle);
    const auto& round = static_cast<const b2CircleShape&>(*shape);
    EXPECT_FLOAT_EQ(round.m_radius, 2.0f);
    EXPECT_EQ(round.m_p, b2Vec2(-1.0f, -0.5f));

    auto centreOnly = VqModelController::createModel<VqModelCircle>();
    centreOnly->addPoint({10, 10}, true);
    const auto dot = shapeOf(centreOnly->fixtureDef(1.0f, 1.0f));
    ASSERT_NE(dot, nullptr) << "a zero radius is a fixture Box2D accepts";
    EXPECT_FLOAT_EQ(dot->m_radius, 0.0f);
}

TEST_F(PolygonTest, OtherOutlineClassesGetTheFallbackBox)
{
    auto unknown = VqModelController::createModel<UnknownOutline>();
    // Even the fallback box needs at least one point.
    EXPECT_FALSE(unknown->isValidFixtureShape(1.0f, 1.0f)) << "still nothing without points";
    unknown->addPoint({0, 0}, true);
    EXPECT_TRUE(unknown->isValidFixtureShape(1.0f, 1.0f));
    const auto box = shapeOf(unknown->fixtureDef(5.0f, 5.0f));
    ASSERT_NE(box, nullptr);
    const std::vector<b2Vec2> vertices = verticesOf(*box);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices.front(), b2Vec2(-1.6f, -1.6f));
    EXPECT_EQ(vertices.back(), b2Vec2(1.6f, 1.6f));
}

TEST_F(PolygonTest, PointEditsFollowTheirIndexRules)
{
    auto polygon = polygonOf({{0, 0}, {1, 1}});
    // Inserting at index 1 shifts (1, 1) right. Index 3 then equals the count, so (9, 9) is
    // appended. Index 9 is past the end and is ignored.
    polygon->insertPoint(1, {5, 5}, true);
    polygon->insertPoint(3, {9, 9}, true);
    polygon->insertPoint(9, {7, 7}, true);
    EXPECT_EQ(polygon->points(), (std::vector<CCPoint>{{0, 0}, {5, 5}, {1, 1}, {9, 9}}));
    // Removing index 0 drops (0, 0). Index 9 is ignored by both remove and set, so only index 0
    // becomes (6, 6). pointAt past the end returns a default point.
    polygon->removePoint(0, true);
    polygon->removePoint(9, true);
    polygon->setPoint(0, {6, 6}, true);
    polygon->setPoint(9, {6, 6}, true);
    EXPECT_EQ(polygon->points(), (std::vector<CCPoint>{{6, 6}, {1, 1}, {9, 9}}));
    EXPECT_EQ(polygon->pointAt(5), CCPoint());

    auto circle = VqModelController::createModel<VqModelCircle>();
    // An empty circle's insert ignores both index and point; it adds a centre at the origin with a
    // rim 30 to its right.
    circle->insertPoint(7, {3, 3}, true);
    EXPECT_EQ(circle->points(), (std::vector<CCPoint>{{0, 0}, {30, 0}})) << "arguments ignored";
    // Moving the centre by (10, 5) moves the rim by the same offset, from (30, 0) to (40, 5).
    circle->setPoint(0, {10, 5}, true);
    EXPECT_EQ(circle->points(), (std::vector<CCPoint>{{10, 5}, {40, 5}})) << "the rim moves with the centre";
    circle->removePoint(1, true);
    EXPECT_TRUE(circle->isEmpty());
}

TEST_F(PolygonTest, BoxesAreAppendedAroundTheNegatedOrigin)
{
    struct Case {
        const char* name;
        CCSize size;
        std::vector<CCPoint> points;
    };
    // The box is centred on the negated origin (-5, -5) with half the size on each side, so x runs
    // from -5 - 20 = -25 to -5 + 20 = 15. A zero width uses 120 by 80 instead, ignoring the height
    // 50, which gives -5 ± 60 and -5 ± 40.
    const Case cases[] = {
        {"sized", {40, 20}, {{-25, -15}, {15, -15}, {15, 5}, {-25, 5}}},
        {"no width: 120 by 80", {0, 50}, {{-65, -45}, {55, -45}, {55, 35}, {-65, 35}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto polygon = VqModelController::createModel<VqModelPolygon>();
        polygon->setBox(c.size, {5, 5}, true);
        EXPECT_EQ(polygon->points(), c.points);
    }
    auto twice = VqModelController::createModel<VqModelPolygon>();
    twice->setBox({40, 20}, {}, true);
    // setBox appends four corners on each call and never clears, so two calls leave eight points.
    twice->setBox({40, 20}, {}, true);
    EXPECT_EQ(twice->pointCount(), 8u) << "points already held stay";

    auto circle = VqModelController::createModel<VqModelCircle>();
    // A circle box puts the centre at the negated origin and the rim to its right. The radius is
    // 10 with only the width zero, and 30 when the whole size is zero.
    circle->setBox({0, 50}, {5, 5}, true);
    EXPECT_EQ(circle->points(), (std::vector<CCPoint>{{-5, -5}, {5, -5}}));
    EXPECT_FLOAT_EQ(circle->radius(), 10.0f);
    auto unsized = VqModelController::createModel<VqModelCircle>();
    unsized->setBox({0, 0}, {}, true);
    EXPECT_FLOAT_EQ(unsized->radius(), 30.0f);
}

TEST_F(PolygonTest, ConvexityFollowsTheFirstTurn)
{
    // Later turns are compared with the direction of the first turn, so the square passes in
    // either winding.
    EXPECT_TRUE(polygonOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}})->isConvex());
    EXPECT_TRUE(polygonOf({{0, 10}, {10, 10}, {10, 0}, {0, 0}})->isConvex()) << "either winding";
    // The notch at (5, 2) turns against the first corner. Two points make no turn, and a circle
    // counts as convex even with no points.
    EXPECT_FALSE(polygonOf({{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}})->isConvex());
    EXPECT_FALSE(polygonOf({{0, 0}, {10, 0}})->isConvex());
    EXPECT_TRUE(VqModelController::createModel<VqModelCircle>()->isConvex());
}

TEST_F(PolygonTest, FilesKeepAtMostEightPointsAndBothFormsRoundTrip)
{
    std::vector<CCPoint> ten;
    for (int i = 0; i < 10; ++i) {
        ten.emplace_back(static_cast<float>(i), static_cast<float>(i * i));
    }
    auto polygon = polygonOf(ten);
    polygon->setOneWayCollisionVector({0, 1});
    installKeysFor({polygon.get()});
    // The packed record keeps only the first eight of the ten points, while the one-way vector
    // survives.
    auto record = packed(*polygon);
    auto loaded = VqModelController::createModel<VqModelPolygon>();
    loaded->unpack(record.map);
    EXPECT_EQ(loaded->points(), std::vector<CCPoint>(ten.begin(), ten.begin() + 8));
    EXPECT_EQ(loaded->oneWayCollisionVector(), CCPoint(0, 1));

    auto fromDictionary = VqModelController::createModel<VqModelPolygon>();
    // The dictionary form keeps all ten points, but a circle loading it keeps only two.
    fromDictionary->initWithDictionary(polygon->dictionary());
    EXPECT_EQ(fromDictionary->points(), ten) << "the dictionary form does not trim";
    EXPECT_EQ(fromDictionary->oneWayCollisionVector(), CCPoint(0, 1));
    auto circle = VqModelController::createModel<VqModelCircle>();
    circle->initWithDictionary(polygon->dictionary());
    EXPECT_EQ(circle->pointCount(), 2u);

    auto copy = std::static_pointer_cast<VqModelPolygon>(polygon->clone(false, false));
    EXPECT_EQ(copy->points(), ten);
    EXPECT_EQ(copy->oneWayCollisionVector(), CCPoint(0, 1));
}

} // namespace
