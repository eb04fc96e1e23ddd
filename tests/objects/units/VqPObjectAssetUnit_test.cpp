// A unit without a field: its roles from the model's strings, the body it gets on
// waking, one-way contacts, queued changes, dying and the spawned copy's visibility.
#include "UnitTestSupport.h"

#include "objects/base/VqPAnimationObject.h"
#include "objects/base/VqPObjectAsset.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqRandom.h"

#include "CleanRun.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

using namespace unit_test;

namespace {

class UnitTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // The gameplay settings are shared, so each test pins the velocity scale at 1 rather than
        // inheriting a value set elsewhere.
        VqPGameplaySettings::shared().setVelocityScale(1.0f);
    }

    // The model and the node get the same position before the body is made, so the body starts
    // there.
    VqPObjectAssetUnit* bodied(std::shared_ptr<VqModelObjectAssetUnit> model, const CCPoint& position = CCPoint())
    {
        model->setPosition(position);
        VqPObjectAssetUnit* unit = makeUnit(std::move(model));
        unit->setPosition(position);
        unit->createPhysicsBody(&world, false);
        return unit;
    }

    b2World world{b2Vec2(0.0f, 0.0f)};
};

TEST_F(UnitTest, RolesFromTheModelsStrings)
{
    struct Case {
        std::string objectType, collision, destroy, wakeUp, sleep;
        int objectCode, collisionCode, destroyCode, wakeUpCode, sleepCode;
    };
    // The two last rows show that matching is exact. An unknown string, or a known one with a
    // trailing space, gives code 0 for every role.
    const Case cases[] = {
        {"kPlatformObjectType", "kCharacterCollision", "kDestroyNo", "kNoWakeup", "kNoSleep", 1, 1, 0, 0, 0},
        {"kEnemyObjectType", "kNoCollision", "kDestroyCollision", "kTimeBasedWakeup", "kDistanceBasedSleep", 2, 0, 1,
         1, 1},
        {"kDecorationObjectType", "kCharacterCollision", "kDestroyEnemyCollision", "kCollisionBasedWakeup",
         "kNoSleep", 3, 1, 2, 2, 0},
        {"kBulletObjectType", "kNoCollision", "kDestroyAllCollision", "kNoWakeup", "kNoSleep", 0, 0, 3, 0, 0},
        {"kUnknown", "kUnknown", "kUnknown", "kUnknown", "kUnknown", 0, 0, 0, 0, 0},
        {"kEnemyObjectType ", "kCharacterCollision ", "kDestroyCollision ", "kTimeBasedWakeup ", "kDistanceBasedSleep ",
         0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectType);
        auto model = unitModel();
        setObjectType(*model, c.objectType);
        model->attributeOfClass<VqAttributeStringList>("Collision Type")->setValue(c.collision, false);
        model->attributeOfClass<VqAttributeStringList>("Destroy Type")->setValue(c.destroy, false);
        addWakeup(*model, c.wakeUp, c.sleep);
        VqPObjectAssetUnit* unit = makeUnit(model);
        EXPECT_EQ(unit->objectType(), c.objectCode);
        EXPECT_EQ(unit->collisionType(), c.collisionCode);
        EXPECT_EQ(unit->destroyType(), c.destroyCode);
        EXPECT_EQ(unit->wakeupMode(), c.wakeUpCode);
        EXPECT_EQ(unit->sleepMode(), c.sleepCode);
        // Every unit here reports type flags 2, whatever its strings say.
        EXPECT_EQ(unit->typeFlags(), 2);
        // A unit casts a shadow exactly when its collision code is nonzero.
        EXPECT_EQ(unit->castsShadow(), c.collisionCode != 0);
    }
}

TEST_F(UnitTest, WakeUpAndSleepDistancePerMode)
{
    struct Case {
        std::string wakeUp;
        bool component;
        float expected;
    };
    // The component asks for 450 to wake and 80 to sleep. Time-based wake-up uses the 450,
    // collision-based gives -3000, and no wake-up or no component gives 3000.
    for (const Case& c : {Case{"kNoWakeup", true, 3000.0f}, Case{"kTimeBasedWakeup", true, 450.0f},
                          Case{"kCollisionBasedWakeup", true, -3000.0f}, Case{"", false, 3000.0f}}) {
        SCOPED_TRACE(c.wakeUp);
        auto model = unitModel();
        if (c.component) {
            addWakeup(*model, c.wakeUp, "kDistanceBasedSleep", 450.0f, 80.0f);
        }
        VqPObjectAssetUnit* unit = makeUnit(model);
        EXPECT_EQ(unit->wakeUpDistance(), c.expected);
        // Without a component the sleep distance is 0, not the component's 80.
        EXPECT_EQ(unit->sleepDistance(), c.component ? 80.0f : 0.0f);
        // Once finished, the unit reports 3000 in every mode.
        unit->setState(kVqStateFinished);
        EXPECT_EQ(unit->wakeUpDistance(), 3000.0f) << "finished: whatever the mode";
    }
}

// Linear movers become bullets or kinematic bodies; physics units keep their velocity
// with zero variation and have their turn rate replaced.
TEST_F(UnitTest, BodyMadeOnWakeUp)
{
    struct Case {
        std::string movement, destroy;
        b2BodyType type;
        bool bullet, fixedRotation;
        float gravityScale;
    };
    // A linear mover becomes a dynamic bullet only if it is destroyed by enemy or by any
    // collision; otherwise it is kinematic. A physics mover is dynamic, free to rotate and under
    // full gravity.
    const Case cases[] = {
        {"kMovementLinear", "kDestroyEnemyCollision", b2_dynamicBody, true, true, 0.0f},
        {"kMovementLinear", "kDestroyAllCollision", b2_dynamicBody, true, true, 0.0f},
        {"kMovementLinear", "kDestroyNo", b2_kinematicBody, false, true, 0.0f},
        {"kMovementLinear", "kDestroyCollision", b2_kinematicBody, false, true, 0.0f},
        {"kMovementPhysics", "kDestroyNo", b2_dynamicBody, false, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movement + " " + c.destroy);
        auto model = unitModel();
        model->setMovementType(c.movement);
        model->setDestroyType(c.destroy);
        model->attributeOfClass<VqAttributeFloat>("Angular Velocity")->setValue(2.0f);
        VqPObjectAssetUnit* unit = bodied(model);
        ASSERT_NE(unit->body(), nullptr);
        // These velocities are set before waking to show what the wake-up keeps and what it
        // replaces.
        unit->body()->SetLinearVelocity(b2Vec2(1.5f, -2.0f));
        unit->body()->SetAngularVelocity(7.0f);
        EXPECT_EQ(unit->body()->GetType(), b2_staticBody) << "still until it wakes";
        unit->wakeUp();
        // wakeUp only asks for the change; the body type is switched in the next update.
        EXPECT_EQ(unit->body()->GetType(), b2_staticBody) << "the body changes in the update";
        unit->update(kFrameTime);
        b2Body* body = unit->body();
        EXPECT_EQ(body->GetType(), c.type);
        EXPECT_EQ(body->IsBullet(), c.bullet);
        EXPECT_EQ(body->IsFixedRotation(), c.fixedRotation);
        EXPECT_EQ(body->GetGravityScale(), c.gravityScale);
        if (c.movement == "kMovementPhysics") {
            // The model's angular velocity of 2 replaces the body's 7, rather than being added to
            // it.
            EXPECT_EQ(body->GetAngularVelocity(), 2.0f) << "replaced, not added to";
        }
    }
}

TEST_F(UnitTest, PhysicsUnitWithoutVelocityKeepsItsOwn)
{
    auto model = unitModel();
    model->setMovementType("kMovementPhysics");
    VqPObjectAssetUnit* unit = bodied(model);
    unit->body()->SetType(b2_dynamicBody);
    unit->body()->SetLinearVelocity(b2Vec2(1.5f, -2.0f));
    unit->body()->SetType(b2_staticBody);
    unit->wakeUp();
    // The body is made static again after wakeUp, so the update itself has to turn it dynamic.
    unit->body()->SetType(b2_staticBody);
    unit->update(kFrameTime);
    EXPECT_EQ(unit->body()->GetType(), b2_dynamicBody);
}

// One draw per component: angular, y and x for a linear mover, y and x otherwise.
TEST_F(UnitTest, VariationsDrawOncePerComponent)
{
    // Each case reseeds with 7 and records the value that follows the expected number of draws.
    // After reseeding and building the unit, the next draw must equal that value, so construction
    // used exactly 3 draws for a linear mover and 2 for a physics one.
    for (const auto& [movement, draws] : {std::pair{std::string("kMovementLinear"), 3},
                                          std::pair{std::string("kMovementPhysics"), 2}}) {
        SCOPED_TRACE(movement);
        auto model = unitModel();
        model->setMovementType(movement);
        vqSeedRandom(7);
        for (int i = 0; i < draws; ++i) {
            vqRandom();
        }
        const int next = vqRandom();
        vqSeedRandom(7);
        makeUnit(model);
        EXPECT_EQ(vqRandom(), next);
    }
}

// A platform whose one-way vector points up: an object above it stands on it, one from
// below or exactly beside it passes.
TEST_F(UnitTest, OneWayNormals)
{
    auto asset = obstacle();
    asset->collisionShape()->setOneWayCollisionVector(CCPoint(0.0f, 1.0f));
    auto model = unitModel(asset);
    VqPObjectAssetUnit* platform = makeUnit(model);
    VqPObjectAssetUnit* other = makeUnit(unitModel());
    struct Case {
        float angle;
        bool solid;
    };
    // Each angle gives a contact direction of (cos a, sin a). Straight up and 2 rad are solid;
    // down, sideways and slightly below pass. Near horizontal, 3.6e-7 rad counts as solid while
    // 3.1415925 does not.
    for (const Case& c : {Case{1.5707964f, true}, Case{3.6e-7f, true}, Case{3.1415925f, false}, Case{0.0f, false},
                          Case{3.1415927f, false}, Case{-1.5707964f, false}, Case{-0.1f, false}, Case{2.0f, true}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(platform->isSolidContact(other, CCPoint(std::cos(c.angle), std::sin(c.angle))), c.solid);
    }
    // A unit with no one-way vector is solid even against a direction straight down.
    EXPECT_TRUE(makeUnit(unitModel())->isSolidContact(other, CCPoint(0.0f, -1.0f))) << "no one-way vector";
}

// An object coming up through a one-way platform: both contacts add its id, every
// pre-solve is disabled until the last ends.
TEST_F(UnitTest, PassingThroughAOneWayPlatformFromBelow)
{
    auto asset = obstacle(40.0f);
    asset->collisionShape()->setOneWayCollisionVector(CCPoint(0.0f, 1.0f));
    auto model = unitModel(asset);
    model->setCollisionType("kCharacterCollision");
    VqPObjectAssetUnit* platform = bodied(model);
    VqPObjectAssetUnit* rising = bodied(unitModel(), CCPoint(0.0f, -30.0f));
    rising->body()->SetType(b2_dynamicBody);
    rising->body()->SetLinearVelocity(b2Vec2(0.0f, 5.0f));
    // The same object beginning twice adds its id twice, and one entry is enough to make the
    // platform not solid.
    platform->beginContact(rising, nullptr, true);
    platform->beginContact(rising, nullptr, true);
    EXPECT_FALSE(platform->isSolid());
    EXPECT_EQ(platform->passingThrough().size(), 2u);
    // A step gives a real contact from the world to hand to preSolve and endContact.
    world.Step(kFrameTime, 6, 6);
    b2Contact* contact = world.GetContactList();
    ASSERT_NE(contact, nullptr);
    platform->preSolve(rising, contact, nullptr);
    EXPECT_FALSE(contact->IsEnabled());
    // Ending a contact enables it again and removes only one of the two entries.
    platform->endContact(rising, contact);
    EXPECT_TRUE(contact->IsEnabled());
    EXPECT_EQ(platform->passingThrough().size(), 1u);
    platform->preSolve(rising, contact, nullptr);
    EXPECT_FALSE(contact->IsEnabled()) << "the second contact still passes";
    platform->endContact(rising, contact);
    // Only when the last entry ends does the platform become solid again.
    EXPECT_TRUE(platform->passingThrough().empty());
    EXPECT_TRUE(platform->isSolid());
}

TEST_F(UnitTest, QueuedChangesMoveTheBody)
{
    VqPObjectAssetUnit* unit = bodied(unitModel(), CCPoint(100.0f, 40.0f));
    unit->setPositionXModifier(10.0f, "kAdd");
    unit->setPositionYModifier(0.0f, "kMultiply");
    unit->setRotationModifier(90.0f, "kReplace");
    unit->update(kFrameTime);
    // The x change is added before conversion: (100 + 10) / 20 gives 5.5. Multiplying y by 0 gives
    // 0, and replacing the rotation with 90 degrees sets the angle to -pi/2.
    EXPECT_FLOAT_EQ(unit->body()->GetPosition().x, 5.5f);
    EXPECT_FLOAT_EQ(unit->body()->GetPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(unit->body()->GetAngle(), -1.5707963f);
    // The transform is reset by hand, and the next update must not apply the queued changes again.
    unit->body()->SetTransform(b2Vec2(1.0f, 1.0f), 0.0f);
    unit->update(kFrameTime);
    EXPECT_EQ(unit->body()->GetPosition().x, 1.0f) << "applied once";
    // An operation name the unit does not know leaves the value unchanged.
    unit->setPositionXModifier(3.0f, "kSomething");
    unit->update(kFrameTime);
    EXPECT_EQ(unit->body()->GetPosition().x, 1.0f) << "an unknown operation keeps the value";
}

TEST_F(UnitTest, MissingPartsTakeTheDefaults)
{
    // One model has an obstacle with no idle animation, and the other has no asset at all; both
    // must fall back to the same defaults.
    for (const auto& model : {unitModel(obstacle(40.0f, false)), makeModel<VqModelObjectAssetUnit>()}) {
        VqPObjectAssetUnit* unit = makeUnit(model);
        unit->createPhysicsBody(&world, false);
        EXPECT_EQ(unit->body(), nullptr) << "no idle animation: no body";
        EXPECT_EQ(unit->idleAnimation(), nullptr);
        EXPECT_EQ(unit->wakeUpDistance(), 3000.0f);
        // A unit with no body stays asleep when asked to wake.
        unit->wakeUp();
        EXPECT_FALSE(unit->isAwake());
        unit->setState(kVqStateDying);
        EXPECT_EQ(unit->state(), kVqStateFinished) << "no defeated animation";
        // An update on such a unit must still run.
        unit->update(kFrameTime);
    }
}

// A dying unit whose body lost its only fixture.
TEST_F(UnitTest, DyingWithoutAFixture)
{
    auto model = unitModel();
    auto asset = model->obstacleAsset();
    asset->attributeOfClass<VqAttributeAnimation>("Defeated Animation")->setValue(makeModel<VqModelAnimation>(),
                                                                                   false);
    VqPObjectAssetUnit* unit = bodied(model);
    // The defeated animation keeps the unit dying, so the update tries to change the fixtures of a
    // body that now has none.
    unit->body()->DestroyFixture(unit->body()->GetFixtureList());
    unit->setState(kVqStateDying);
    EXPECT_EQ(unit->state(), kVqStateDying);
    unit->update(kFrameTime);
    EXPECT_EQ(unit->body()->GetFixtureList(), nullptr);
}

TEST_F(UnitTest, DyingUnitBecomesASensorAndShowsItsDefeatedAnimation)
{
    auto model = unitModel();
    auto defeated = makeModel<VqModelAnimation>();
    defeated->setDuration(10.0f);
    model->obstacleAsset()->attributeOfClass<VqAttributeAnimation>("Defeated Animation")->setValue(defeated, false);
    model->setCollisionType("kCharacterCollision");
    VqPObjectAssetUnit* unit = bodied(model);
    // Dying swaps the idle animation for the defeated one at once, but the sensor change waits for
    // the next update.
    unit->setState(kVqStateDying);
    EXPECT_EQ(unit->idleAnimation()->getParent(), nullptr);
    EXPECT_EQ(unit->defeatedAnimation()->getParent(), unit);
    EXPECT_TRUE(unit->defeatedAnimation()->isVisible());
    EXPECT_FALSE(unit->body()->GetFixtureList()->IsSensor()) << "changed in the update";
    unit->update(kFrameTime);
    EXPECT_TRUE(unit->body()->GetFixtureList()->IsSensor());
    // The end of the defeated animation finishes the unit and detaches that animation.
    unit->onDefeatedAnimationEnd();
    EXPECT_EQ(unit->state(), kVqStateFinished);
    EXPECT_EQ(unit->defeatedAnimation()->getParent(), nullptr);
}

TEST_F(UnitTest, VisibilityRules)
{
    VqPObjectAssetUnit* unit = makeUnit(unitModel());
    unit->setVisible(false);
    EXPECT_FALSE(unit->idleAnimation()->isVisible());
    unit->setVisible(true);
    EXPECT_TRUE(unit->idleAnimation()->isVisible());
    // While the unit is a spawner, setVisible(true) cannot show its idle animation; dropping the
    // spawner role shows it again.
    unit->setSpawner(true);
    EXPECT_FALSE(unit->idleAnimation()->isVisible()) << "a spawner is an invisible template";
    unit->setVisible(true);
    EXPECT_FALSE(unit->idleAnimation()->isVisible());
    unit->setSpawner(false);
    EXPECT_TRUE(unit->idleAnimation()->isVisible());

    VqPObjectAssetUnit* copy = makeUnit(unitModel());
    // The spawned-copy flag is set by hand, and hiding such a copy finishes it.
    copy->setTypeFlags(kVqTypeUnit | kVqTypeSpawnedCopy);
    copy->setVisible(false);
    EXPECT_EQ(copy->state(), kVqStateFinished) << "a spawned copy out of sight is finished";
}

TEST_F(UnitTest, BoundingRectInTheHoldingLayersSpace)
{
    VqPObjectAssetUnit* unit = makeUnit(unitModel());
    CCNode* layer = CCNode::create();
    CCNode* holder = CCNode::create();
    holder->setPosition(CCPoint(50.0f, 20.0f));
    layer->addChild(holder);
    holder->addChild(unit);
    unit->setPosition(CCPoint(5.0f, 6.0f));
    EXPECT_EQ(unit->boundingRect().origin, CCPoint(5.0f, 6.0f)) << "no holding layer: the node position";
    unit->setWorldLayer(layer);
    // Once a world layer is set, the origin is taken in that layer's space: the holder's (50, 20)
    // plus the unit's (5, 6) gives (55, 26).
    EXPECT_EQ(unit->boundingRect().origin, CCPoint(55.0f, 26.0f));
}

} // namespace
