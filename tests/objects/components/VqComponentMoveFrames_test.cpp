// A move component over frames at a fixed frame time, driving a real dynamic body.
#include "MoveTestSupport.h"

#include "catalogue/behaviour/VqModelComponentIsoJump.h"
#include "catalogue/media/VqModelAnimation.h"
#include "model/VqAttributeModelReferences.h"
#include "objects/base/VqPAnimationObject.h"
#include "catalogue/buttons/VqModelObjectButtonKinds.h"
#include "objects/components/VqComponentIsoJump.h"
#include "objects/components/VqComponentMove.h"
#include "services/VqPInputController.h"

#include "CharacterFieldSupport.h"
#include "CleanRun.h"

#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace asset_test;
using namespace move_test;

namespace {

// Runs move components frame by frame against a real Box2D body. The fixture builds an awake
// character owner, by default with a dynamic body already moving, and finds its components by
// their position on the asset. A frame runs every component's update before the world step, so the
// velocity a move sets is the one physics then integrates. Tests that need only one half call
// updateComponents or world.Step alone. Button actions go through the shared input controller,
// with a control model named as the event's second field.
class MoveFramesTest : public CleanRunTest {
protected:
    // An awake owner whose asset carries `components`; with `body`, a dynamic one moving
    // at (2, 3) metres a second and turning at 1 radian a second.
    TestAsset* makeOwner(std::initializer_list<std::shared_ptr<VqModel>> components, bool body = true)
    {
        // The type flags are set after creation, so a test can overwrite them, as the collision
        // cases do.
        TestAsset* owner = TestAsset::create(placedWith(components));
        owner->setTypeFlags(kVqTypeCharacter);
        if (body) {
            owner->createPhysicsBody(&world, false);
            // The velocities are set only once the body is dynamic, so each world.Step integrates
            // them. The (2, 3, 1) start is what the operation cases combine with.
            owner->body()->SetType(b2_dynamicBody);
            owner->body()->SetLinearVelocity(b2Vec2(2.0f, 3.0f));
            owner->body()->SetAngularVelocity(1.0f);
        }
        static_cast<VqPObject*>(owner)->wakeUp(); // TestAsset hides the name
        return owner;
    }
    static VqComponentMove* moveAt(const VqPObject& owner, int index = 0)
    {
        // The component list is taken as a local copy and walked with std::advance, so it need not
        // support indexing. The index must be below the number of components.
        auto components = owner.components();
        auto it = components.begin();
        std::advance(it, index);
        // This is null when the component at that position is not a move, as with the iso jump at
        // index 0 in the jump test.
        return dynamic_cast<VqComponentMove*>(*it);
    }
    // The owner's component step, then the physics step; the rest of the owner's frame
    // (the gameplay settings' velocity scale) belongs to the field.
    static void updateComponents(const VqPObject& owner, float dt)
    {
        // Components update in the asset's order, so in the two-move test the first move's update
        // runs before the second's.
        for (VqComponent* component : owner.components()) {
            component->update(dt);
        }
    }
    void frame(const VqPObject& owner, float dt)
    {
        updateComponents(owner, dt);
        world.Step(dt, 6, 6);
    }
    static void fire(const std::string& controlName, int action)
    {
        auto control = makeModel<VqModelObjectButtonControl>();
        control->setName(controlName);
        VqPInputController::sharedController()->fireAction(senderFor(control), action, 0);
    }

    // There is no gravity unless a test sets it, so between frames only the components and the
    // starting velocities move the body.
    b2World world{b2Vec2(0.0f, 0.0f)};
};

TEST_F(MoveFramesTest, TimeoutCountsFromTheStartingFrameAndStopsInTheFourth)
{
    // The default event starts the move on its first update, so no action is fired here.
    TestAsset* owner = makeOwner({moveModel({.timeout = 0.5f})});
    VqComponentMove* move = moveAt(*owner);
    std::vector<bool> active;
    // The time left goes 0.5 - 0.2 = 0.3, then 0.1, then -0.1. The third frame ends with its time
    // spent while the move is still active, and the stop comes in the fourth update.
    for (int i = 0; i < 4; ++i) {
        frame(*owner, 0.2f);
        active.push_back(move->isActive());
        if (i == 0) {
            EXPECT_NEAR(move->timeLeft(), 0.3f, 1e-5f);
        }
    }
    EXPECT_EQ(active, (std::vector<bool>{true, true, true, false}));
    // A timed-out move gives movement control back to its owner.
    EXPECT_TRUE(owner->isMovementEnabled());
}

TEST_F(MoveFramesTest, StartComputesTheVelocitiesByOperationDrivenAxesBodyAndCarryOver)
{
    struct Case {
        const char* operation;
        const char* x;
        const char* y;
        const char* angle;
        bool body;
        bool carryOver;
        VqComponentMove::Velocities expected;
    };
    // The body moves at (2, 3, 1); the model asks (10, 20, 5) where an axis is driven.
    const std::vector<Case> cases = {
        {"kReplace", "10", "20", "5", true, false, {10, 20, 5}},
        {"kAdd", "10", "20", "5", true, false, {12, 23, 6}},
        {"kMultiply", "10", "20", "5", true, false, {20, 60, 5}},
        {"kReplace", "", "20", "5", true, false, {2, 20, 5}},
        {"kAdd", "10", "", "", true, false, {12, 3, 1}},
        {"kMultiply", "10", "20", "", true, false, {20, 60, 1}},
        {"anything", "10", "20", "5", true, false, {10, 20, 5}},
        {"kReplace", "10", "20", "5", false, false, {10, 20, 5}},
        {"kAdd", "10", "20", "5", false, false, {10, 20, 5}},
        {"kMultiply", "10", "20", "5", false, false, {0, 0, 0}},
        {"kAdd", "", "20", "", false, false, {0, 20, 0}},
        {"kMultiply", "10", "20", "5", true, true, {2, 3, 1}},
        {"kReplace", "10", "20", "5", false, true, {0, 0, 0}},
    };
    // Worked cases, with the body at (2, 3, 1) and the model asking (10, 20, 5): kAdd gives 2+10
    // and 3+20; kMultiply gives 2*10 = 20, 3*20 = 60 and 1*5 = 5. An empty axis keeps the body's
    // value, and an unknown operation acts as kReplace. Without a body the current velocity is
    // zero, so kAdd equals the ask and kMultiply gives 0. Carry-over ignores the ask and keeps
    // what the body has.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " x=" + c.x + " y=" + c.y + " a=" + c.angle +
                     (c.body ? " body" : " no body") + (c.carryOver ? " carried" : ""));
        TestAsset* owner =
            makeOwner({moveModel({.event = "", .x = c.x, .y = c.y, .angle = c.angle, .operation = c.operation})},
                      c.body);
        VqComponentMove* move = moveAt(*owner);
        // The move is started directly, with no event needed, and its velocities are fixed at this
        // start.
        move->activate(true, c.carryOver);
        EXPECT_TRUE(move->isActive());
        const VqComponentMove::Velocities& got = move->velocities();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(got[axis], c.expected[axis]) << "axis " << axis;
        }
    }
}

TEST_F(MoveFramesTest, AnEmptyXKeepsTheVelocityPhysicsMakes)
{
    // Gravity pushes x along while the move drives only y.
    world.SetGravity(b2Vec2(3.0f, 0.0f));
    TestAsset* owner = makeOwner({moveModel({.x = "", .y = "5", .angle = ""})});
    b2Body* body = owner->body();
    for (int i = 0; i < 5; ++i) {
        const float physicsX = body->GetLinearVelocity().x;
        // The x value is read around the component step alone, so any change would come from the
        // move and not from physics.
        updateComponents(*owner, 0.1f);
        EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, physicsX);
        EXPECT_FLOAT_EQ(body->GetLinearVelocity().y, 5.0f);
        world.Step(0.1f, 6, 6);
    }
    // Starting from 2 with gravity 3 over five steps of 0.1 s, x reaches about 2 + 1.5 = 3.5.
    EXPECT_GT(body->GetLinearVelocity().x, 3.0f);
}

TEST_F(MoveFramesTest, StartingASecondMoveStopsTheFirstAfterOneMoreUpdateOfIt)
{
    const float dt = 0.1f;
    // The long timeout keeps the first move running until the second one stops it.
    TestAsset* owner = makeOwner({moveModel({.event = "kButton-A-0", .timeout = 10.0f}),
                                  moveModel({.event = "kButton-B-0", .x = "-7"})});
    VqComponentMove* first = moveAt(*owner, 0);
    VqComponentMove* second = moveAt(*owner, 1);
    fire("A", kVqActionButtonPressed);
    frame(*owner, dt);
    ASSERT_TRUE(first->isActive());
    fire("B", kVqActionButtonPressed);
    // Only the components update here, with no world step, so the -7 checked below was written by
    // the second move itself.
    updateComponents(*owner, dt);
    EXPECT_FALSE(first->isActive());
    EXPECT_TRUE(second->isActive());
    // Its own update, then the one the second's start runs, then stopped.
    EXPECT_NEAR(first->timeLeft(), 10.0f - 3 * dt, 1e-4f);
    EXPECT_FLOAT_EQ(owner->body()->GetLinearVelocity().x, -7.0f);
    // While the second move runs, the owner's own movement stays off.
    EXPECT_FALSE(owner->isMovementEnabled());
}

TEST_F(MoveFramesTest, AStartWaitsWhileTheIsoJumpIsInTheAir)
{
    TestAsset* owner = makeOwner({makeModel<VqModelComponentIsoJump>(), moveModel({.event = "kButton-A-0"})});
    VqComponent* jump = owner->components().front();
    VqComponentMove* move = moveAt(*owner, 1);
    // An active iso jump stands for the owner being in the air.
    jump->setActive(true);
    fire("A", kVqActionButtonPressed);
    for (int i = 0; i < 3; ++i) {
        // Each update while the jump is active keeps the start pending rather than dropping it.
        move->update(0.1f);
        EXPECT_FALSE(move->isActive());
        EXPECT_TRUE(move->startRequested());
    }
    jump->setActive(false);
    move->update(0.1f);
    EXPECT_TRUE(move->isActive());
}

TEST_F(MoveFramesTest, DyingRefusesAStartAndEndsARunningMove)
{
    TestAsset* owner = makeOwner({moveModel()});
    VqComponentMove* move = moveAt(*owner);
    // The owner is already dying before the move's first update, so the start request is dropped,
    // not deferred.
    owner->setState(kVqStateDying);
    move->update(0.1f);
    EXPECT_FALSE(move->isActive());
    EXPECT_FALSE(move->startRequested());

    TestAsset* running = makeOwner({moveModel()});
    VqComponentMove* runningMove = moveAt(*running);
    runningMove->update(0.1f);
    ASSERT_TRUE(runningMove->isActive());
    ASSERT_TRUE(running->hasOverrideAnimations());
    // Setting the state alone, with no update, ends the run, removes its override and gives
    // movement back.
    running->setState(kVqStateDying);
    EXPECT_FALSE(runningMove->isActive());
    EXPECT_FALSE(running->hasOverrideAnimations());
    EXPECT_TRUE(running->isMovementEnabled());
}

TEST_F(MoveFramesTest, WithoutAnAnimationTheRunShowsTheAssetShapeAndTheStopTakesItBack)
{
    TestAsset* owner = makeOwner({moveModel({.event = "kButton-A-0"})});
    VqComponentMove* move = moveAt(*owner);
    ASSERT_EQ(move->animation(), nullptr);
    fire("A", kVqActionButtonPressed);
    frame(*owner, 0.1f);
    EXPECT_TRUE(move->isActive());
    EXPECT_TRUE(owner->hasOverrideAnimations());
    // An override is present but has no animation, and the shape shown is the asset's own
    // collision shape.
    EXPECT_EQ(owner->currentAnimation(), nullptr);
    EXPECT_EQ(owner->currentShape(), modelCast<VqModelObjectAsset>(owner->model())->collisionShape());
    EXPECT_FALSE(owner->isMovementEnabled());
    fire("A", kVqActionButtonReleased);
    frame(*owner, 0.1f);
    EXPECT_FALSE(move->isActive());
    EXPECT_FALSE(owner->hasOverrideAnimations());
    EXPECT_TRUE(owner->isMovementEnabled());
    // Stopping leaves the body with a single fixture, the asset's, rather than one added beside
    // the move's.
    EXPECT_EQ(fixtureCount(*owner->body()), 1);
}

TEST_F(MoveFramesTest, ItsOwnAnimationShowsWithItsShapeWhileItRuns)
{
    auto model = moveModel({.event = "kButton-A-0"});
    static_cast<VqAttributeAnimation*>(model->attribute("Animation"))
        ->setValue(character_test::animationWithFrames(2), true);
    TestAsset* owner = makeOwner({model});
    VqComponentMove* move = moveAt(*owner);
    ASSERT_NE(move->animation(), nullptr);
    // The move's animation stays hidden until the move runs.
    EXPECT_FALSE(move->animation()->isVisible());
    fire("A", kVqActionButtonPressed);
    frame(*owner, 0.1f);
    EXPECT_EQ(owner->currentAnimation(), move->animation());
    EXPECT_TRUE(move->animation()->isVisible());
    EXPECT_EQ(owner->currentShape(), model->collisionShape());
    fire("A", kVqActionButtonReleased);
    frame(*owner, 0.1f);
    EXPECT_FALSE(owner->hasOverrideAnimations());
    EXPECT_FALSE(move->animation()->isVisible());
}

TEST_F(MoveFramesTest, CollisionsTriggerByKindsAndAffectedAsset)
{
    // Cases "77" and "78" are checked against this id: only the first names the other asset.
    constexpr unsigned kOtherAssetId = 77;
    struct Case {
        const char* affected;
        int ownerFlags;
        int otherFlags;
        bool starts;
    };
    const int character = kVqTypeCharacter;
    const int unit = kVqTypeUnit;
    const std::vector<Case> cases = {
        {"-1", character, character, true},
        {"-1", character, unit, true},
        {"-1", character, kVqTypePowerup, false},
        {"77", character, kVqTypePowerup, false},
        {"-1", kVqTypePowerup, character, false},
        {"-2", unit, character, true},
        {"-2", character, unit, false},
        {"-3", character, unit, true},
        {"-3", character, character, false},
        {"77", character, unit, true},
        {"78", character, unit, false},
        {"", character, unit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.affected) + " " + std::to_string(c.ownerFlags) + "/" + std::to_string(c.otherFlags));
        auto model = moveModel({.event = "kEventCollision"});
        setText(*model, "Affected asset", c.affected);
        TestAsset* owner = makeOwner({model});
        // This overwrites the character flag makeOwner set, so each case picks the owner's kind.
        owner->setTypeFlags(c.ownerFlags);
        auto otherPlacement = placedModel();
        otherPlacement->asset()->setId(kOtherAssetId);
        TestAsset* other = TestAsset::create(otherPlacement);
        other->setTypeFlags(c.otherFlags);
        // Contact is begun directly on the owner, with no world step or real overlap. A start
        // request and a stop-others request are expected together or not at all.
        owner->beginContact(other, nullptr, true);
        EXPECT_EQ(moveAt(*owner)->startRequested(), c.starts);
        EXPECT_EQ(moveAt(*owner)->stopOthersRequested(), c.starts);
    }
}

TEST_F(MoveFramesTest, AnOverflowingProductKeepsTheVelocityFinite)
{
    // The multiply has x = 2 * 1e30 = 2e30, which is still within float's range.
    TestAsset* owner = makeOwner({moveModel({.event = "", .x = "1e30", .y = "", .angle = "", .operation = "kMultiply"})});
    VqComponentMove* move = moveAt(*owner);
    move->activate(true, false);
    move->update(1.0f / 60);
    EXPECT_FLOAT_EQ(owner->body()->GetLinearVelocity().x, 2e30f);
    move->activate(false, false);
    // With the body at 2e30, a second multiply by 1e30 would give 2e60, past float's range. The
    // test expects the velocity to stay at 2e30.
    move->activate(true, false);
    move->update(1.0f / 60);
    EXPECT_FLOAT_EQ(move->velocities()[0], 2e30f);
    world.Step(1.0f / 60, 6, 6);
    // A step at that speed must still leave a finite position.
    EXPECT_TRUE(std::isfinite(owner->body()->GetPosition().x));
}

} // namespace
