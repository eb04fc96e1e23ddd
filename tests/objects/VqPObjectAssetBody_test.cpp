// When an asset object gets a body, and what its fixture carries.
#include "AssetTestSupport.h"

#include "objects/base/VqPhysicsUserData.h"
#include "screens/VqPGameplaySettings.h"

#include "CleanRun.h"

#include "base/CCAutoreleasePool.h"

#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace asset_test;

namespace {

// Checks when an asset object builds a Box2D body and what that body and its one fixture hold.
// Each test makes a TestAsset from a placed model, sets its scale, movement and collision type,
// then calls createPhysicsBody on the shared world. SetUp first writes friction 0.7 and
// restitution 0.3 into the shared gameplay settings, so the fixture can be checked against known
// values. The later tests drain the autorelease pool to see the body go with its object, and swap
// override shapes to count fixture replacements.
class AssetBodyTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // These values must be in place before any createPhysicsBody call, since the fixture test
        // expects exactly 0.7 and 0.3.
        VqPGameplaySettings::shared().setFriction(0.7f);
        VqPGameplaySettings::shared().setRestitution(0.3f);
    }

    b2World world{b2Vec2(0.0f, -10.0f)};
};

TEST_F(AssetBodyTest, BodyOnlyWhereItIsNeededAndPossible)
{
    struct Case {
        std::string name;
        float side;
        CCPoint scale;
        bool linear;
        CCPoint velocity;
        int collisionType;
        bool onlyWhenNeeded;
        bool body;
    };
    // Four things stop a body: either scale 0, or side 0 (no shape), or, only with onlyWhenNeeded,
    // a linear mover that is still and has collision type 0. Velocity (1, 0) or collision type 1
    // brings the body back.
    const std::vector<Case> cases = {
        {"plain", 40, {1, 1}, false, {}, 0, true, true},
        {"scale x 0", 40, {0, 1}, false, {}, 0, false, false},
        {"scale y 0", 40, {1, 0}, false, {}, 0, false, false},
        {"no shape", 0, {1, 1}, false, {}, 0, false, false},
        {"still linear mover, only when needed", 40, {1, 1}, true, {}, 0, true, false},
        {"still linear mover, always", 40, {1, 1}, true, {}, 0, false, true},
        {"moving linear mover", 40, {1, 1}, true, {1, 0}, 0, true, true},
        {"colliding linear mover", 40, {1, 1}, true, {}, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestAsset* object = TestAsset::create(placedModel(c.side));
        object->setScaleX(c.scale.x);
        object->setScaleY(c.scale.y);
        object->setLinearMovement(c.linear);
        object->setLinearVelocity(c.velocity);
        object->setCollisionType(c.collisionType);
        object->createPhysicsBody(&world, c.onlyWhenNeeded);
        EXPECT_EQ(object->body() != nullptr, c.body);
    }
}

TEST_F(AssetBodyTest, FixtureTakesTheSettingsAndCarriesTheObject)
{
    for (int collisionType : {0, 1}) {
        SCOPED_TRACE(collisionType);
        // The placement sits at (100, 40). The body's position is that point divided by 20, so
        // (100/20, 40/20) = (5, 2).
        TestAsset* object = TestAsset::create(placedModel(40.0f, CCPoint(100.0f, 40.0f)));
        object->setRotation(30.0f);
        object->setCollisionType(collisionType);
        object->createPhysicsBody(&world, false);
        b2Body* body = object->body();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        EXPECT_FLOAT_EQ(body->GetPosition().x, 5.0f);
        EXPECT_FLOAT_EQ(body->GetPosition().y, 2.0f);
        // The node's 30 degrees becomes -30 * pi/180, about -0.5236 radians: the sign flips and
        // the unit changes.
        EXPECT_NEAR(body->GetAngle(), -30.0f * 0.017453292f, 1e-6f);
        EXPECT_FALSE(body->IsSleepingAllowed());
        // The object is stored with both the body and, as checked below, its single fixture.
        EXPECT_EQ(physicsOwner(body), object);
        ASSERT_EQ(fixtureCount(*body), 1);
        const b2Fixture* fixture = body->GetFixtureList();
        EXPECT_EQ(physicsOwner(const_cast<b2Fixture*>(fixture)), object);
        // Collision type 0 gives a sensor and type 1 a solid fixture. Density and the filter bits
        // are the same for both.
        EXPECT_EQ(fixture->IsSensor(), collisionType == 0);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), 0.1f);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.7f);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.3f);
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 1);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
    }
}

TEST_F(AssetBodyTest, DestroyingTheObjectDestroysItsBody)
{
    // The object is left to the autorelease pool. Draining the pool is therefore what destroys the
    // object and, with it, its body.
    TestAsset::create()->createPhysicsBody(&world, false);
    ASSERT_EQ(world.GetBodyCount(), 1);
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(world.GetBodyCount(), 0);
}

// Overrides replace the fixture; the new one is made before the old one goes, carries
// the object, and a shape that makes no fixture leaves the old one in place.
TEST_F(AssetBodyTest, ReplacedFixturesKeepTheObjectAndNeverLeaveTheBodyBare)
{
    TestAsset* object = TestAsset::create();
    object->createPhysicsBody(&world, false);
    b2Body* body = object->body();
    ASSERT_NE(body, nullptr);

    // An empty polygon makes no fixture, so the model's 40-point fixture stays and nothing is
    // counted.
    const auto empty = makeModel<VqModelPolygon>();
    object->setAnimation(0, nullptr, empty);
    EXPECT_EQ(fixtureCount(*body), 1);
    EXPECT_FLOAT_EQ(firstFixtureWidth(*body), 40.0f) << "an empty shape keeps the old fixture";
    EXPECT_EQ(object->fixtureReplacements(), 0u) << "nothing was replaced";

    // Taking the empty override away rebuilds the model's fixture once. Each of the 100 rounds
    // then swaps to the 60-point box and back, and the last set adds one more: 1 + 200 + 1 = 202.
    object->removeAnimation(0, nullptr, empty);
    const auto wide = boxShape(60.0f);
    for (int i = 0; i < 100; ++i) {
        object->setAnimation(1, nullptr, wide);
        object->removeAnimation(1, nullptr, wide);
    }
    object->setAnimation(1, nullptr, wide);
    EXPECT_EQ(object->fixtureReplacements(), 202u) << "the model's shape back, then 201 swaps";
    ASSERT_EQ(fixtureCount(*body), 1);
    EXPECT_FLOAT_EQ(firstFixtureWidth(*body), 60.0f);
    EXPECT_EQ(physicsOwner(body->GetFixtureList()), object);
    EXPECT_TRUE(body->GetFixtureList()->IsSensor());
}

} // namespace
