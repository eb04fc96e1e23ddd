// The light's fan of points, built against a real Box2D world: shadows off, a centre
// inside a caster, an empty box, a block, what casts no shadow, the largest scene, and
// radii and shapes that must not reach Box2D as empty rays.
#include "CleanRun.h"

#include "catalogue/fieldobjects/VqModelObjectLight.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObject.h"
#include "objects/base/VqPhysicsUserData.h"
#include "objects/effects/VqPObjectAssetLight.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Stands in for a unit or character: whether its fixtures block light is set by the test.
class Caster : public VqPObject {
public:
    // m_casts alone decides what castsShadow returns, so one test can make blocking and
    // non-blocking owners.
    explicit Caster(bool casts) : VqPObject(nullptr), m_casts(casts) {}
    bool castsShadow() override { return m_casts; }

private:
    bool m_casts;
};

class LightTest : public CleanRunTest {
protected:
    void TearDown() override
    {
        // The world goes first because its fixtures point at the casters through setPhysicsOwner,
        // so the casters must outlive it.
        m_world.reset();
        m_casters.clear();
        CleanRunTest::TearDown();
    }

    // A light of `radius` metres with shadows on at the origin.
    VqPObjectAssetLight* light(float radius, bool shadows = true)
    {
        auto model = VqModelController::createModel<VqModelObjectLight>();
        model->attributeOfClass<VqAttributeFloat>("Radius")->setValue(radius);
        model->attributeOfClass<VqAttributeBool>("Cast Shadow")->setValue(shadows);
        auto* made = dynamic_cast<VqPObjectAssetLight*>(VqPObjectAsset::create(model));
        made->createPhysicsBody(m_world.get(), true);
        return made;
    }
    // Each shape gets its own Caster, kept alive by m_casters, and its own static body at `at`.
    // Box2D copies the shape into the fixture, so a caller's local shape may go out of scope.
    void addShape(const b2Shape& shape, const b2Vec2& at, bool casts = true, bool sensor = false)
    {
        m_casters.push_back(std::make_unique<Caster>(casts));
        b2BodyDef def;
        def.position = at;
        b2Body* body = m_world->CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = sensor;
        setPhysicsOwner(fixture.userData, m_casters.back().get());
        body->CreateFixture(&fixture);
    }
    void addBlock(const b2Vec2& at, float half, bool casts = true, bool sensor = false)
    {
        b2PolygonShape box;
        box.SetAsBox(half, half);
        addShape(box, at, casts, sensor);
    }
    // Linear search for any fan point within 0.2 of `point`, so small rounding in a ray's end
    // still matches.
    static bool fanHolds(const VqPObjectAssetLight& made, const CCPoint& point)
    {
        for (std::size_t i = 0; i < made.pointCount(); ++i) {
            if (made.pointAt(i).getDistance(point) < 0.2f) {
                return true;
            }
        }
        return false;
    }

    // Zero gravity, so bodies never move; a test may swap in a fresh world.
    std::unique_ptr<b2World> m_world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    std::vector<std::unique_ptr<Caster>> m_casters;
};

TEST_F(LightTest, FanBySceneAroundTheLight)
{
    struct Case {
        const char* name;
        bool shadows;
        bool block;
        b2Vec2 at;
        bool casts;
        bool sensor;
        std::size_t points;
    };
    // Distances here read as 20 points a metre: radius 5 puts a corner at (100, 100), and the
    // block at x 2 with half-size 0.5 has its near face at x 30. Only a centre inside a caster
    // collapses the fan to one point.
    const Case cases[] = {
        {"shadows off", false, true, {2, 0}, true, false, 5},
        {"centre inside a caster", true, true, {0, 0}, true, false, 1},
        {"empty box", true, false, {0, 0}, true, false, 9},
        {"one block", true, true, {2, 0}, true, false, 15},
        {"sensor: rays, no shadow", true, true, {2, 0}, true, true, 17},
        {"owner casts none", true, true, {2, 0}, false, false, 9},
    };
    for (const Case& c : cases) {
        // A fresh world per case keeps earlier blocks out of the rays. Casters only pile up in
        // m_casters, which is harmless.
        m_world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        if (c.block) {
            addBlock(c.at, 0.5f, c.casts, c.sensor);
        }
        VqPObjectAssetLight* made = light(5.0f, c.shadows);
        made->update(1.0f / 60.0f);
        EXPECT_EQ(made->pointCount(), c.points) << c.name;
        // Whatever the scene, the first fan point is the light's centre.
        EXPECT_EQ(made->pointAt(0), CCPoint(0, 0)) << c.name;
        // Any fan with more than the centre reaches the corner of the lit square at the radius.
        EXPECT_EQ(fanHolds(*made, CCPoint(100, 100)), c.points > 1) << c.name << ": corners at the radius";
    }
}

TEST_F(LightTest, BlockCastsAShadowBetweenItsNearCorners)
{
    addBlock({2, 0}, 0.5f);
    VqPObjectAssetLight* made = light(5.0f);
    made->update(1.0f / 60.0f);
    // Rays aimed just outside the near corners pass them and run on to the radius; rays
    // at the far corners stop on the near face.
    EXPECT_TRUE(fanHolds(*made, CCPoint(29.93f, 10.07f)));
    EXPECT_TRUE(fanHolds(*made, CCPoint(29.93f, -10.07f)));
    // A ray toward the far corner (50, 10) meets the near face x = 30 at y = 10 × 30 / 50 = 6.
    EXPECT_TRUE(fanHolds(*made, CCPoint(30.0f, 6.03f)));
    EXPECT_TRUE(fanHolds(*made, CCPoint(30.0f, -6.03f)));
    for (std::size_t i = 1; i < made->pointCount(); ++i) {
        const CCPoint& p = made->pointAt(i);
        // A point past the near face, inside the block's cone and short of the radius, would be
        // light leaking behind the block. Point 0 is the centre, so it is skipped.
        EXPECT_FALSE(p.x > 30.5f && std::fabs(p.y) < 0.3f * p.x && p.getLength() < 99.0f)
            << "nothing lit behind the block: " << p.x << "," << p.y;
    }
}

TEST_F(LightTest, CircleTangentPoints)
{
    b2Vec2 first;
    b2Vec2 second;
    // From the origin to a circle at distance d = 2 with r = 1, the tangent points sit at x = d −
    // r²/d = 1.5 and y = ±r·√(1 − r²/d²) = ±√0.75.
    ASSERT_TRUE(VqPObjectAssetLight::circleTangentPoints({2, 0}, 1.0f, {0, 0}, first, second));
    EXPECT_NEAR(first.x, 1.5f, 1e-5f);
    EXPECT_NEAR(std::fabs(first.y), std::sqrt(0.75f), 1e-5f);
    EXPECT_NEAR(second.x, 1.5f, 1e-5f);
    EXPECT_NEAR(first.y, -second.y, 1e-5f);
    // Radius 3 exceeds the distance 2, so the circle holds the origin; zero, negative and NaN
    // radii give no circle. Every one of these cases must return false.
    for (float radius : {3.0f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(VqPObjectAssetLight::circleTangentPoints({2, 0}, radius, {0, 0}, first, second))
            << "containing the light, or no radius: " << radius;
    }
}

// Empty or NaN rays would make Box2D abort.
TEST_F(LightTest, RadiiAndShapesThatGiveEmptyRaysDrawNothingAndNeverAbort)
{
    // Two shapes that give near-empty rays. The first is a circle of radius zero. The second is a
    // box spanning x from −1.0001 to −0.0001 and y from 0 to 1, so one of its corners lies almost
    // on the light at the origin.
    b2CircleShape point;
    point.m_radius = 0.0f;
    addShape(point, {1, 0});
    b2PolygonShape touching;
    touching.SetAsBox(0.5f, 0.5f, b2Vec2(-0.5f, 0.5f), 0.0f);
    addShape(touching, {-0.0001f, 0.0f});
    struct Case {
        float radius;
        bool drawn;
    };
    // Zero and NaN radii must leave only the centre. Radius −2 and radius 2 are both expected to
    // give a fan.
    for (const Case c : {Case{0.0f, false}, Case{std::numeric_limits<float>::quiet_NaN(), false},
                         Case{-2.0f, true}, Case{2.0f, true}}) {
        VqPObjectAssetLight* made = light(c.radius);
        made->update(1.0f / 60.0f);
        // draw runs even when the fan holds only the centre.
        made->draw();
        EXPECT_EQ(made->pointCount() > 1, c.drawn) << c.radius;
    }
}

TEST_F(LightTest, EightyOctagonsStayInsideTheFan)
{
    b2Vec2 corners[8];
    // Eight corners 0.785398 rad (45°) apart on a circle of 0.2 m.
    for (int i = 0; i < 8; ++i) {
        corners[i].Set(0.2f * std::cos(i * 0.785398f), 0.2f * std::sin(i * 0.785398f));
    }
    b2PolygonShape octagon;
    octagon.Set(corners, 8);
    // 90 octagons on a 10 by 9 grid. x runs −4.5 to 4.5 and y runs −4 to 4, so none sits on the
    // light at the origin.
    for (int i = 0; i < 90; ++i) {
        addShape(octagon, {-4.5f + static_cast<float>(i % 10), -4.5f + static_cast<float>(i / 10) + 0.5f});
    }
    VqPObjectAssetLight* made = light(5.0f);
    made->update(1.0f / 60.0f);
    EXPECT_GT(made->pointCount(), 9u);
    // However many rays the octagons cause, the fan must keep at least one slot of kFanCapacity
    // spare.
    EXPECT_LE(made->pointCount(), VqPObjectAssetLight::kFanCapacity - 1);
}

TEST_F(LightTest, FinishedLightLetsGoOfItsModel)
{
    VqPObjectAssetLight* made = light(5.0f);
    EXPECT_EQ(made->typeFlags(), kVqTypeEffect);
    // Width 200 is twice the 5 m radius at 20 points a metre.
    EXPECT_FLOAT_EQ(made->boundingRect().size.width, 200.0f);
    // Once finished, the light's bounds shrink to nothing and the next update leaves the fan
    // empty, not even the centre.
    made->setState(kVqStateFinished);
    EXPECT_EQ(made->boundingRect().size.width, 0.0f);
    made->update(1.0f / 60.0f);
    EXPECT_EQ(made->pointCount(), 0u);
}

} // namespace
