// An asset object over frames at a fixed frame time: wake-up by distance, one-way
// sleep, linear movement, the body following its node, velocity scale, distances.
#include "AssetTestSupport.h"

#include "screens/VqPGameplaySettings.h"

#include "CleanRun.h"

#include "base/CCGeometry.h"

#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <string>

using namespace asset_test;

namespace {

// Points a linear velocity of 1 covers in one frame: 32 per second.
constexpr float kPointsPerFrame = 32.0f * kFrameTime;

// Each test gets its own zero-gravity b2World; mover and frames build and drive objects in it, and
// SetUp resets the shared velocity scale, which LinearMovementOverFrames changes from case to
// case.
class AssetUpdateTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        VqPGameplaySettings::shared().setVelocityScale(1.0f);
    }

    // A linear mover with a dynamic body at `position`.
    TestAsset* mover(const CCPoint& velocity, const CCPoint& position = CCPoint(), float rotation = 0.0f)
    {
        TestAsset* object = TestAsset::create(placedModel(40.0f, position));
        object->setRotation(rotation);
        object->setLinearMovement(true);
        object->setLinearVelocity(velocity);
        // The body is made dynamic after creation so that world.Step moves it by whatever velocity
        // the object's update sets.
        object->createPhysicsBody(&world, false);
        object->body()->SetType(b2_dynamicBody);
        return object;
    }
    // Each frame calls update before Step, so an update sees the body where the previous step left
    // it, and a velocity set in update takes effect in that same frame's step.
    void frames(VqPObjectAsset* object, int count)
    {
        for (int i = 0; i < count; ++i) {
            object->update(kFrameTime);
            world.Step(kFrameTime, 8, 3);
        }
    }

    b2World world{b2Vec2(0.0f, 0.0f)};
};

TEST_F(AssetUpdateTest, WakesUpWithinItsDistanceAhead)
{
    TestAsset* object = TestAsset::create(placedModel(40.0f, CCPoint(300.0f, 0.0f)));
    object->update(kFrameTime);
    EXPECT_FALSE(object->isAwake()) << "no body: nothing more";
    object->wakeUp = 200.0f;
    object->createPhysicsBody(&world, false);
    frames(object, 3);
    EXPECT_FALSE(object->isAwake());
    // Box2D positions are points times 0.05, so 7.5 metres is x 150, inside the wake-up distance
    // of 200.
    object->body()->SetTransform(b2Vec2(150.0f * 0.05f, 0.0f), 0.0f);
    object->update(kFrameTime);
    EXPECT_FLOAT_EQ(object->getPositionX(), 150.0f) << "the node follows its body after the wake-up test";
    // The first update tested the old x of 300 before syncing the node, so only this second update
    // sees 150 and wakes the object.
    object->update(kFrameTime);
    EXPECT_TRUE(object->isAwake());
}

TEST_F(AssetUpdateTest, DistancesAlongTheGameplayDirection)
{
    CCNode* layer = CCNode::create();
    CCNode* holder = CCNode::create();
    layer->addChild(holder);
    holder->setPosition(CCPoint(50.0f, 0.0f));
    TestAsset* object = TestAsset::create(placedModel(40.0f, CCPoint(100.0f, 30.0f)));
    holder->addChild(object);
    EXPECT_FLOAT_EQ(object->distanceAheadOfCharacter(), 100.0f) << "without a world layer: the node's place";
    // Holder at 50 plus object at 100 gives 150 in the layer; moving the holder to -300 gives
    // -200.
    object->setWorldLayer(layer);
    EXPECT_EQ(object->positionInWorldLayer(), CCPoint(150.0f, 30.0f));
    EXPECT_NEAR(object->distanceAheadOfCharacter(), 150.0f, 0.01f);
    holder->setPosition(CCPoint(-300.0f, 0.0f));
    EXPECT_NEAR(object->distanceAheadOfCharacter(), -200.0f, 0.01f) << "behind";
    // At -90 degrees the distance is measured along y, so it is the object's y of 30.
    VqPGameplaySettings::shared().setGameplayAngle(-90.0f);
    EXPECT_NEAR(object->distanceAheadOfCharacter(), 30.0f, 0.01f) << "upwards";
}

TEST_F(AssetUpdateTest, LinearMovementOverFrames)
{
    struct Case {
        std::string name;
        float rotation;
        bool awake;
        bool movementEnabled;
        float velocityScale;
        b2Vec2 bodyVelocity; // after the last update, m/s
        float travelled;     // after 60 frames, points
    };
    // Velocity 2 at 32 points per second per unit is 64 points per second, and 64 times 0.05 is
    // the 3.2 m/s the body gets; turned 90 degrees it becomes (0, -3.2).
    const float perFrame = 2.0f * kPointsPerFrame;
    const Case cases[] = {
        {"along x", 0.0f, true, true, 1.0f, b2Vec2(3.2f, 0.0f), 60 * perFrame},
        {"turned 90 degrees", 90.0f, true, true, 1.0f, b2Vec2(0.0f, -3.2f), 60 * perFrame},
        {"velocity scale 0.5", 0.0f, true, true, 0.5f, b2Vec2(1.6f, 0.0f), 60 * perFrame},
        {"not awake", 0.0f, false, true, 1.0f, b2Vec2(0.0f, 0.0f), 0.0f},
        {"movement disabled", 0.0f, true, false, 1.0f, b2Vec2(0.0f, 0.0f), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // travelled() ignores the velocity scale: the 0.5 case expects the same 60 * perFrame as
        // the full-speed one, while its body runs at 1.6 m/s.
        VqPGameplaySettings::shared().setVelocityScale(c.velocityScale);
        TestAsset* object = mover(CCPoint(2.0f, 0.0f), CCPoint(), c.rotation);
        // -1 keeps the object from ever waking and 1000 wakes it at the origin at once; an object
        // that is not awake or has movement disabled gets no velocity and travels 0.
        object->wakeUp = c.awake ? 1000.0f : -1.0f;
        object->setMovementEnabled(c.movementEnabled);
        frames(object, 60);
        EXPECT_NEAR(object->travelled(), c.travelled, 0.01f);
        EXPECT_NEAR(object->body()->GetLinearVelocity().x, c.bodyVelocity.x, 1e-4f);
        EXPECT_NEAR(object->body()->GetLinearVelocity().y, c.bodyVelocity.y, 1e-4f);
        // One more update syncs the node to where the body went before its rotation and position
        // are read.
        object->update(kFrameTime);
        EXPECT_NEAR(object->getRotation(), c.rotation, 1e-3f);
        // The node stands where the body went: the scaled speed for 60 steps.
        const CCPoint expected = CCPoint(c.bodyVelocity.x, c.bodyVelocity.y) / 0.05f;
        EXPECT_NEAR(object->getPositionX(), expected.x, 0.5f);
        EXPECT_NEAR(object->getPositionY(), expected.y, 0.5f);
        // Destroying the body and forgetting it lets the next case build a fresh body without the
        // object holding a pointer into the destroyed one.
        world.DestroyBody(object->body());
        object->forgetBody();
    }
}

// A new direction keeps the current speed, so a stopped mover stays stopped.
TEST_F(AssetUpdateTest, MoveDirectionKeepsTheSpeed)
{
    TestAsset* object = TestAsset::create();
    object->setLinearVelocity(CCPoint(3.0f, 4.0f));
    object->setMoveDirection(CCPoint(0.0f, -1.0f));
    EXPECT_EQ(object->linearVelocity(), CCPoint(0.0f, -5.0f));
    object->setLinearVelocity(CCPoint());
    object->setMoveDirection(CCPoint(1.0f, 0.0f));
    EXPECT_EQ(object->linearVelocity(), CCPoint(0.0f, 0.0f));
}

TEST_F(AssetUpdateTest, TurnRateIsAThirtySecond)
{
    TestAsset* object = mover(CCPoint(1.0f, 0.0f));
    object->setAngularVelocity(64.0f);
    object->update(kFrameTime);
    // The body gets the set rate divided by 32: 64 becomes 2.
    EXPECT_FLOAT_EQ(object->body()->GetAngularVelocity(), 2.0f);
}

TEST_F(AssetUpdateTest, SleepIsOneWay)
{
    TestAsset* object = mover(CCPoint(2.0f, 0.0f));
    object->setSleepMode(VqPObjectAsset::kDistanceBasedSleep);
    object->sleep = 10.0f;
    frames(object, 10);
    EXPECT_FALSE(object->isAsleep()) << "10.67 points travelled, checked on the next update";
    // The eleventh update compares the distance with the threshold of 10 and puts the object to
    // sleep.
    frames(object, 1);
    EXPECT_TRUE(object->isAsleep());
    const float travelled = object->travelled();
    // Raising the threshold and pushing the body do not wake it: updates while asleep zero the
    // body's velocity and stop counting the distance.
    object->sleep = 1000.0f;
    object->body()->SetLinearVelocity(b2Vec2(5.0f, 0.0f));
    frames(object, 30);
    EXPECT_TRUE(object->isAsleep());
    EXPECT_FLOAT_EQ(object->travelled(), travelled);
    EXPECT_EQ(object->body()->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

TEST_F(AssetUpdateTest, BodyFollowsItsNodeInTheWorldLayer)
{
    CCNode* layer = CCNode::create();
    layer->setPosition(CCPoint(10.0f, 0.0f));
    CCNode* holder = CCNode::create();
    holder->setPosition(CCPoint(50.0f, 20.0f));
    layer->addChild(holder);
    TestAsset* object = TestAsset::create(placedModel(40.0f, CCPoint(100.0f, 40.0f)));
    holder->addChild(object);
    object->createPhysicsBody(&world, false);
    object->setFollowsNode(true);
    object->setWorldLayer(layer);
    object->setRotation(30.0f);
    frames(object, 2);
    // The object at (100, 40) in a holder at (50, 20) stands at (150, 60) in the world layer; the
    // layer's own offset of 10 is not added, and 150 * 0.05 = 7.5, 60 * 0.05 = 3.
    EXPECT_NEAR(object->body()->GetPosition().x, 7.5f, 1e-4f);
    EXPECT_NEAR(object->body()->GetPosition().y, 3.0f, 1e-4f);
    // Cocos rotation turns clockwise and Box2D angles counterclockwise, so 30 degrees becomes -30
    // in radians.
    EXPECT_NEAR(object->body()->GetAngle(), -30.0f * kRadiansPerDegree, 1e-5f);
    EXPECT_EQ(object->getPosition(), CCPoint(100.0f, 40.0f)) << "the node stays where it was put";
}

} // namespace
