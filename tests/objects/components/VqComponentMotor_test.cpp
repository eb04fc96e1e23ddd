// The motor: what it forces on the body each frame, and what its triggers scale.
#include "ComponentOwnerSupport.h"

#include "ScreenTestSupport.h"

#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/behaviour/VqModelComponentMotor.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"
#include "objects/components/VqComponentMotor.h"

#include "CleanRun.h"

#include "base/CCAutoreleasePool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace component_test;
using screen_test::setAttribute;

namespace {

// Fixture for the motor tests: builds motor models and owns the world the owners' bodies live in.
// Its gravity is zero, so only the test and the motor set the velocities checked.
class ComponentMotorTest : public CleanRunTest {
protected:
    // Builds a motor with its trigger event, "Linear Velocity" and "Angular Velocity". Multipliers
    // and "Affected asset" keep their defaults unless a test sets them afterwards.
    std::shared_ptr<VqModelComponentMotor> motorModel(const std::string& event, const CCPoint& velocity,
                                                      float angular)
    {
        auto model = makeModel<VqModelComponentMotor>();
        setAttribute<VqAttributeStringList>(*model, "Event", event);
        setAttribute<VqAttributePoint>(*model, "Linear Velocity", velocity);
        setAttribute<VqAttributeFloat>(*model, "Angular Velocity", angular);
        return model;
    }

    b2World world{b2Vec2(0.0f, 0.0f)};
};

// A zero linear axis is left to whatever the body has; the angular velocity, zero
// included, is forced.
TEST_F(ComponentMotorTest, ZeroLinearAxisIsLeftToPhysicsWhileAngularIsForced)
{
    // The body starts at (2, -1), and a zero axis of `velocity` keeps that value. For example, (0,
    // 3) keeps x = 2 and forces y = 3, giving (2, 3).
    struct Case {
        CCPoint velocity;
        float angular;
        b2Vec2 expectedLinear;
    };
    const Case cases[] = {
        {CCPoint(0, 3), 0.0f, b2Vec2(2, 3)},
        {CCPoint(4, 0), 1.5f, b2Vec2(4, -1)},
        {CCPoint(0, 0), 0.0f, b2Vec2(2, -1)},
    };
    for (const Case& c : cases) {
        // Labels each case as x * 10 + y: 3, 40 and 0 for the three velocities.
        SCOPED_TRACE(c.velocity.x * 10 + c.velocity.y);
        TestAsset* owner = ownerOf(motorModel("kEventButton", c.velocity, c.angular), world);
        b2Body* body = owner->body();
        // Both start values are non-zero, so an axis the motor leaves alone can be told apart from
        // one it forces to zero; the spin of 7 shows that an angular 0 is still written.
        body->SetLinearVelocity(b2Vec2(2, -1));
        body->SetAngularVelocity(7);
        componentOf<VqComponentMotor>(*owner)->update(kFrameTime);
        EXPECT_EQ(body->GetLinearVelocity(), c.expectedLinear);
        EXPECT_EQ(body->GetAngularVelocity(), c.angular);
    }
}

TEST_F(ComponentMotorTest, StaticBodyIsLeftAlone)
{
    // A static body with an empty event: after the update its velocities are still zero.
    TestAsset* owner = ownerOf(motorModel("", CCPoint(1, 1), 1.0f), world, b2_staticBody);
    componentOf<VqComponentMotor>(*owner)->update(kFrameTime);
    EXPECT_EQ(owner->body()->GetLinearVelocity(), b2Vec2(0, 0));
    EXPECT_EQ(owner->body()->GetAngularVelocity(), 0.0f);
}

// Every switch-on, from any sender, applies the factors again: -1 reverses the spin
// each time. Switch-off and other events do nothing.
TEST_F(ComponentMotorTest, AngularMultiplierMinusOneReversesOnEverySwitchOn)
{
    auto model = motorModel("kEventButton", CCPoint(1, 2), 3.0f);
    setAttribute<VqAttributeFloat>(*model, "Angular Multiplier", -1.0f);
    setAttribute<VqAttributePoint>(*model, "Linear Multiplier", CCPoint(2, -1));
    TestAsset* owner = ownerOf(model, world);
    auto* motor = componentOf<VqComponentMotor>(*owner);
    ASSERT_NE(motor, nullptr);
    // Action 12 switches off, so the factors are not applied and the spin stays 3.
    fire(12);
    EXPECT_EQ(motor->angularVelocity(), 3.0f);
    // The first switch-on applies the factors: spin 3 * -1 = -3, linear (1 * 2, 2 * -1) = (2, -2).
    // The update then forces these onto the body.
    fire(11);
    motor->update(kFrameTime);
    EXPECT_EQ(owner->body()->GetAngularVelocity(), -3.0f);
    EXPECT_EQ(owner->body()->GetLinearVelocity(), b2Vec2(2, -2));
    // The second switch-on applies them again: spin -3 * -1 = 3, linear (2 * 2, -2 * -1) = (4, 2).
    fire(11);
    EXPECT_EQ(motor->angularVelocity(), 3.0f);
    EXPECT_EQ(motor->linearVelocity(), CCPoint(4, 2));

    // A motor bound to collisions ignores the button's switch-on and keeps its spin of 3.
    TestAsset* other = ownerOf(motorModel("kEventCollision", CCPoint(1, 2), 3.0f), world);
    fire(11);
    EXPECT_EQ(componentOf<VqComponentMotor>(*other)->angularVelocity(), 3.0f);
}

// Factors that overflow keep the last finite velocity, so the body never takes NaN.
TEST_F(ComponentMotorTest, OverflowingMultipliersKeepTheLastFiniteVelocity)
{
    auto model = motorModel("kEventButton", CCPoint(1, 1), 1.0f);
    setAttribute<VqAttributeFloat>(*model, "Angular Multiplier", 1e30f);
    setAttribute<VqAttributePoint>(*model, "Linear Multiplier", CCPoint(1e30f, 1e30f));
    TestAsset* owner = ownerOf(model, world);
    auto* motor = componentOf<VqComponentMotor>(*owner);
    // The first switch-on gives 1e30 on each value. The second would overflow a float to infinity,
    // so the 1e30 values are kept.
    fire(11);
    fire(11);
    EXPECT_EQ(motor->angularVelocity(), 1e30f);
    EXPECT_EQ(motor->linearVelocity(), CCPoint(1e30f, 1e30f));
}

// The collision trigger takes only an enemy-like unit placed from the asset whose id
// "Affected asset" holds; characters, other assets and non-unit placements are no match.
TEST_F(ComponentMotorTest, CollisionTriggerTakesOnlyUnitsOfTheAffectedAsset)
{
    auto asset = makeModel<VqModelAssetObstacle>();
    // The id 77 is what the matching cases put in "Affected asset".
    asset->setId(77);
    auto unitPlacement = makeModel<VqModelObjectAssetUnit>();
    unitPlacement->setAsset(asset);
    auto plainPlacement = makeModel<VqModelObjectAsset>();
    plainPlacement->setAsset(asset);
    struct Case {
        std::string name;
        std::shared_ptr<VqModel> otherModel;
        int flags;
        std::string affected;
        bool triggers;
    };
    const Case cases[] = {
        {"unit of the asset", unitPlacement, kVqTypeUnit, "77", true},
        {"spawned unit of the asset", unitPlacement, kVqTypeUnit | kVqTypeSpawnedCopy, "77", true},
        {"character of the asset", unitPlacement, kVqTypeCharacter, "77", false},
        {"unit of another asset", unitPlacement, kVqTypeUnit, "78", false},
        {"no special values", unitPlacement, kVqTypeUnit, "-1", false},
        {"placement that is no unit", plainPlacement, kVqTypeUnit, "77", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = motorModel("kEventCollision", CCPoint(1, 0), 1.0f);
        setAttribute<VqAttributeFloat>(*model, "Angular Multiplier", 2.0f);
        setAttribute<VqAttributeStringList>(*model, "Affected asset", c.affected);
        TestAsset* owner = ownerOf(model, world);
        TestAsset* other = TestAsset::create(c.otherModel);
        // The flags, not the placement's model, decide whether the other object counts as a unit,
        // a spawned copy or a character.
        other->setTypeFlags(c.flags);
        owner->beginContact(other, nullptr, true);
        // A contact with no other object follows and must leave the first contact's result as it
        // is.
        owner->beginContact(nullptr, nullptr, true);
        // A match applies the multiplier once: spin 1 * 2 = 2. No match leaves it at 1.
        EXPECT_EQ(componentOf<VqComponentMotor>(*owner)->angularVelocity(), c.triggers ? 2.0f : 1.0f);
    }
}

// Tearing down after the field purged the shared controller makes no new one.
TEST_F(ComponentMotorTest, DestructionAfterThePurgeMakesNoController)
{
    TestAsset* owner = ownerOf(motorModel("kEventButton", CCPoint(1, 0), 0.0f), world);
    // Keeps the owner alive past the purge, so its motor is destroyed only after the shared
    // controller has gone.
    owner->retain();
    VqPInputController::purgeSharedController();
    owner->release();
    // Draining the pool destroys the owner, and its motor with it. That teardown must not create a
    // new controller.
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(VqPInputController::existingController(), nullptr);
}

} // namespace
