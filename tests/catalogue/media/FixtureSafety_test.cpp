// Every outline that passes isValidFixtureShape must survive real Box2D (whose asserts
// end the process) as a fixture with density on a dynamic body, and every other one
// must give no shape at all.
#include "CatalogueTestSupport.h"

#include "catalogue/media/VqFixtureShapeCheck.h"
#include "catalogue/media/VqModelCircle.h"
#include "catalogue/media/VqModelPolygon.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace catalogue_test;

namespace {

// These values build outlines and scales that must be rejected.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class FixtureSafetyTest : public CatalogueTest {
protected:
    // Builds the fixture on a dynamic body with density, as the game field will, and
    // steps the world; reaching the end is the test.
    void buildInBox2D(const VqModelPolygon& outline, float scaleX, float scaleY)
    {
        // A fresh definition is built here, because check deletes the shape of its own definition
        // before calling this.
        b2FixtureDef definition = outline.fixtureDef(scaleX, scaleY);
        // A density of 1 makes Box2D compute mass data for the shape on this dynamic body.
        definition.density = 1.0f;
        b2BodyDef bodyDefinition;
        bodyDefinition.type = b2_dynamicBody;
        b2Body* body = world.CreateBody(&bodyDefinition);
        // Every accepted outline must yield a fixture from createShapedFixture.
        EXPECT_NE(createShapedFixture(body, definition), nullptr);
        // One step of 1/60 s with 6 velocity and 6 position iterations runs the new shape through
        // the solver.
        world.Step(1.0f / 60.0f, 6, 6);
        // Destroying the body also removes its fixture, so the shared world is empty again for the
        // next check.
        world.DestroyBody(body);
    }

    // Checks the outline at the scale: the validity test and the definition agree, and
    // what is accepted survives Box2D. Returns the verdict.
    bool check(const VqModelPolygon& outline, float scaleX, float scaleY)
    {
        const bool valid = outline.isValidFixtureShape(scaleX, scaleY);
        const b2FixtureDef definition = outline.fixtureDef(scaleX, scaleY);
        // The shape pointer must be null exactly when the outline is rejected.
        EXPECT_EQ(definition.shape != nullptr, valid);
        // This definition's shape never reaches Box2D and is deleted here; deleting a null shape
        // does nothing.
        delete definition.shape;
        if (valid) {
            buildInBox2D(outline, scaleX, scaleY);
        }
        return valid;
    }

    // One world with gravity of -10 on y serves every check in a test, and each body is destroyed
    // after use.
    b2World world{b2Vec2(0.0f, -10.0f)};
};

std::shared_ptr<VqModelPolygon> outlineOf(const std::vector<CCPoint>& points, bool circle = false)
{
    // For the circle rows, the first point is the centre and the second the rim, as the case names
    // show.
    std::shared_ptr<VqModelPolygon> outline = circle ? std::shared_ptr<VqModelPolygon>(VqModelController::createModel<VqModelCircle>())
                                                     : VqModelController::createModel<VqModelPolygon>();
    for (const CCPoint& point : points) {
        outline->addPoint(point, true);
    }
    return outline;
}

TEST_F(FixtureSafetyTest, OutlinesTimesScalesEitherSurviveBox2DOrGiveNoShape)
{
    struct Case {
        const char* name;
        std::vector<CCPoint> points;
        bool circle;
        bool validAtScaleOne;
    };
    // Each case fixes only its verdict at scale 1; at the other scales check only requires that
    // the verdict and the definition agree and that accepted outlines survive Box2D.
    const Case cases[] = {
        {"triangle", {{0, 0}, {20, 0}, {20, 20}}, false, true},
        {"concave arrow", {{0, 0}, {40, 20}, {0, 40}, {10, 20}}, false, true},
        {"ten points, eight used", {{0, 0}, {20, 0}, {40, 10}, {40, 30}, {30, 40}, {10, 40}, {-5, 30}, {-5, 10}, {1e9f, 0}, {kNaN, 0}}, false, true},
        {"collinear", {{0, 0}, {10, 0}, {20, 0}}, false, false},
        {"nearly collinear, points far apart", {{0, 0}, {100, 0}, {200, 0.0001f}}, false, false},
        {"sliver", {{0, 0}, {2000, 0}, {4000, 0.01f}}, false, false},
        {"NaN coordinate", {{0, 0}, {20, 0}, {kNaN, 20}}, false, false},
        {"infinite coordinate", {{0, 0}, {20, 0}, {20, kInfinity}}, false, false},
        {"1e10 m across", {{-2e11f, -2e11f}, {2e11f, -2e11f}, {0, 2e11f}}, false, false},
        {"small and far from the origin", {{4000, 4000}, {4002, 4000}, {4002, 4002}, {4000, 4002}}, false, false},
        {"duplicate points", {{0, 0}, {0, 0}, {20, 20}, {0, 20}}, false, false},
        {"circle", {{10, 10}, {30, 10}}, true, true},
        {"circle without rim", {{10, 10}}, true, true},
        {"circle with a NaN centre", {{kNaN, 0}, {10, 0}}, true, false},
        {"circle with an infinite rim", {{0, 0}, {kInfinity, 0}}, true, false},
        {"tiny circle far off", {{20000, 0}, {20000.01f, 0}}, true, false},
    };
    // The scales cover mirrored, zero, NaN, infinite, huge and tiny values and a factor of 40, on
    // one or both axes.
    const std::pair<float, float> scales[] = {
        {1, 1}, {-1, 1}, {1, -1}, {-3, -0.5f}, {0, 1}, {1, 0}, {kNaN, 1}, {1, kInfinity}, {1e12f, 1e12f}, {1e-4f, 1e-4f}, {40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto outline = outlineOf(c.points, c.circle);
        EXPECT_EQ(check(*outline, 1.0f, 1.0f), c.validAtScaleOne);
        for (const auto& [x, y] : scales) {
            SCOPED_TRACE(testing::Message() << "scale " << x << ", " << y);
            check(*outline, x, y);
        }
    }
}

TEST_F(FixtureSafetyTest, ScaleZeroOrNotANumberNeverMakesAPolygon)
{
    auto square = outlineOf({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
    // A zero, NaN or infinite axis rejects even a plain 20 by 20 square.
    for (const auto& [x, y] : {std::pair{0.0f, 1.0f}, {1.0f, 0.0f}, {kNaN, 1.0f}, {1.0f, kInfinity}}) {
        EXPECT_FALSE(square->isValidFixtureShape(x, y)) << x << ", " << y;
    }
}

TEST_F(FixtureSafetyTest, RandomOutlinesNeverReachBox2DUnsound)
{
    // A fixed seed keeps the rounds the same on every run.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> pointCount(1, 10);
    const float spreads[] = {0.5f, 2.0f, 50.0f, 1e4f, 1e7f};
    const float offsets[] = {0.0f, 100.0f, 1e4f, 1e6f};
    const float flatness[] = {1.0f, 1e-3f, 1e-6f};
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        // The spread changes every round, the offset every 5 rounds and the flatness every 20
        // rounds, so the 60 combinations repeat across the 3000 rounds.
        const float spread = spreads[round % 5];
        const float offset = offsets[(round / 5) % 4];
        const float flat = flatness[(round / 20) % 3];
        std::vector<CCPoint> points;
        const int count = pointCount(random);
        for (int i = 0; i < count; ++i) {
            // Flatness scales only y, so at 1e-6 the points lie almost on a line.
            points.emplace_back(offset + spread * unit(random), offset + spread * flat * unit(random));
        }
        // Every seventh round builds a circle instead of a polygon.
        auto outline = outlineOf(points, round % 7 == 0);
        // The scale runs from 10^-3 to 10^3, and x gets a random sign.
        const float scale = std::pow(10.0f, 3.0f * unit(random));
        accepted += check(*outline, scale * (unit(random) < 0 ? -1.0f : 1.0f), scale) ? 1 : 0;
        // Stops at the first failing round and reports its number.
        if (HasFailure()) {
            FAIL() << "round " << round;
        }
    }
    // More than 500 of the 3000 rounds must be accepted.
    EXPECT_GT(accepted, 500) << "the sweep must exercise Box2D, not only rejections";
}

TEST_F(FixtureSafetyTest, NoShapeMeansNoFixtureAndNoCrash)
{
    b2BodyDef bodyDefinition;
    bodyDefinition.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&bodyDefinition);
    auto empty = VqModelController::createModel<VqModelPolygon>();
    // An empty polygon gives a definition with no shape, and no fixture is made from it.
    EXPECT_EQ(createShapedFixture(body, empty->fixtureDef(1.0f, 1.0f)), nullptr);
    auto tiny = outlineOf({{0, 0}, {20, 0}, {20, 20}});
    EXPECT_EQ(createShapedFixture(body, tiny->fixtureDef(1e-3f, 1e-3f)), nullptr) << "points come out too close";
    // Neither rejected call has added a fixture to the body.
    EXPECT_EQ(body->GetFixtureList(), nullptr);
    EXPECT_NE(createShapedFixture(body, tiny->fixtureDef(1.0f, 1.0f)), nullptr);
    // With a null body the call returns null.
    EXPECT_EQ(createShapedFixture(nullptr, tiny->fixtureDef(1.0f, 1.0f)), nullptr) << "the shape is still freed";
}

} // namespace
