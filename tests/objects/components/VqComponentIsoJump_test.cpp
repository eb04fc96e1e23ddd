// The iso-jump: flights over frames at a fixed frame time, jumps in the air, the frame
// that follows the vertical speed, and dying in the air.
#include "ComponentOwnerSupport.h"

#include "ScreenTestSupport.h"

#include "catalogue/behaviour/VqModelComponentIsoJump.h"
#include "catalogue/buttons/VqModelObjectButtonKinds.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/components/VqComponentIsoJump.h"
#include "objects/widgets/VqObjectModelHolder.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace component_test;
using screen_test::setAttribute;

namespace {

constexpr float kFrame = 0.1f;

class ComponentIsoJumpTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        auto control = makeModel<VqModelObjectButtonControl>();
        control->setName("Jump");
        button = new CCNode();
        button->setUserObject(VqObjectModelHolder::create(control));
    }
    void TearDown() override
    {
        button->release();
        CleanRunTest::TearDown();
    }

    // Rises at 100 points a second for 0.1 s, then falls under 1000.
    std::shared_ptr<VqModelComponentIsoJump> jumpModel(int frames = 1)
    {
        auto model = makeModel<VqModelComponentIsoJump>();
        setAttribute<VqAttributeStringList>(*model, "Event", std::string("kButton-Jump-0"));
        setAttribute<VqAttributePoint>(*model, "Jump Velocity", CCPoint(0, 100));
        setAttribute<VqAttributePoint>(*model, "Jump Gravity", CCPoint(0, 1000));
        setAttribute<VqAttributeFloat>(*model, "Jump Duration", 5.0f);
        setAttribute<VqAttributeFloat>(*model, "Jump Timeout", 0.15f);
        setAttribute<VqAttributeAnimation>(*model, "Animation", animationModel(frames));
        return model;
    }
    void press() { VqPInputController::sharedController()->fireAction(button, 11, 0); }
    void release() { VqPInputController::sharedController()->fireAction(button, 12, 0); }

    b2World world{b2Vec2(0.0f, 0.0f)};
    CCNode* button = nullptr;
};

// 1/8 s frames: up 12.5 a frame while rising and in the frame the rise ends, then the
// speed drops by 125 a frame; the sixth frame goes below the ground and lands, with the
// nodes back at (0, 0) and the override gone.
TEST_F(ComponentIsoJumpTest, RisesThenLandsWhenTheHeightReachesZero)
{
    TestAsset* owner = ownerOf(jumpModel(), world);
    auto* jump = componentOf<VqComponentIsoJump>(*owner);
    ASSERT_NE(jump, nullptr);
    owner->setState(kVqStateJumping);
    press();
    const float heights[] = {12.5f, 25, 37.5f, 34.375f, 15.625f, 0};
    for (float height : heights) {
        jump->update(0.125f);
        EXPECT_FLOAT_EQ(jump->jumpAnimation()->getPositionY(), height);
    }
    EXPECT_FALSE(jump->isInAir());
    EXPECT_FALSE(owner->hasOverrideAnimations());
    EXPECT_TRUE(owner->isMovementEnabled());
    EXPECT_EQ(owner->state(), kVqStateIdle);
    jump->update(kFrame);
    EXPECT_FALSE(jump->isActive());
}

TEST_F(ComponentIsoJumpTest, FlightEndsPastTheJumpDuration)
{
    auto model = jumpModel();
    setAttribute<VqAttributePoint>(*model, "Jump Gravity", CCPoint(0, 0));
    setAttribute<VqAttributeFloat>(*model, "Jump Duration", 0.35f);
    TestAsset* owner = ownerOf(model, world);
    auto* jump = componentOf<VqComponentIsoJump>(*owner);
    press();
    for (int frame = 0; frame < 3; ++frame) {
        jump->update(kFrame);
    }
    EXPECT_TRUE(jump->isActive());
    jump->update(kFrame);
    EXPECT_FALSE(jump->isInAir());
    EXPECT_EQ(jump->jumpAnimation()->getPositionY(), 0.0f);
}

// "Jump Count" 2: the second press restarts the rise; the landing takes both overrides
// back; a third press in that flight does nothing.
TEST_F(ComponentIsoJumpTest, JumpCountTwoAllowsOneJumpInTheAir)
{
    auto model = jumpModel();
    setAttribute<VqAttributeFloat>(*model, "Jump Count", 2.0f);
    TestAsset* owner = ownerOf(model, world);
    auto* jump = componentOf<VqComponentIsoJump>(*owner);
    press();
    jump->update(kFrame);
    press();
    jump->update(kFrame);
    EXPECT_EQ(jump->jumpsDone(), 2);
    EXPECT_FLOAT_EQ(jump->velocity().y, 100.0f);
    press();
    jump->update(kFrame);
    EXPECT_EQ(jump->jumpsDone(), 2);
    for (int frame = 0; frame < 20 && jump->isInAir(); ++frame) {
        jump->update(kFrame);
    }
    EXPECT_FALSE(jump->isInAir());
    EXPECT_FALSE(owner->hasOverrideAnimations());
    EXPECT_TRUE(owner->visualNodes().empty());
}

TEST_F(ComponentIsoJumpTest, ContinuousJumpRepeatsWhileHeld)
{
    auto model = jumpModel();
    setAttribute<VqAttributeBool>(*model, "Continuous Jump", true);
    TestAsset* owner = ownerOf(model, world);
    auto* jump = componentOf<VqComponentIsoJump>(*owner);
    press();
    int takeOffs = 0;
    bool wasInAir = false;
    for (int frame = 0; frame < 30; ++frame) {
        jump->update(kFrame);
        takeOffs += jump->isInAir() && !wasInAir ? 1 : 0;
        wasInAir = jump->isInAir();
    }
    EXPECT_GE(takeOffs, 3);
    release();
    for (int frame = 0; frame < 30; ++frame) {
        jump->update(kFrame);
    }
    EXPECT_FALSE(jump->isInAir());
}

TEST_F(ComponentIsoJumpTest, WithoutAnimationFramesItNeverJumps)
{
    TestAsset* owner = ownerOf(jumpModel(0), world);
    auto* jump = componentOf<VqComponentIsoJump>(*owner);
    press();
    jump->update(kFrame);
    EXPECT_FALSE(jump->isInAir());
    EXPECT_FALSE(owner->hasOverrideAnimations());
}

// J = 10 and 20 frames: full rise 0, apex 10, full fall 20; a jump speed that does not
// rise (or is not a number) syncs nothing instead of dividing by zero.
TEST_F(ComponentIsoJumpTest, SyncedFrameFollowsTheVerticalSpeed)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float jumpSpeed;
        float speed;
        int frame;
    };
    const Case cases[] = {
        {10, 10, 0}, {10, 0, 10}, {10, -10, 20}, {10, -50, 20}, {10, 50, 0},
        {0, 5, -1},  {-10, 5, -1}, {nan, 5, -1}, {10, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumpSpeed << " " << c.speed);
        EXPECT_EQ(VqComponentIsoJump::syncedFrame(c.jumpSpeed, c.speed, 20), c.frame);
    }
}

// Sync on with a jump speed of 0 or below: flights run without touching the frames.
TEST_F(ComponentIsoJumpTest, SyncWithANonRisingJumpSpeedRunsClean)
{
    for (float jumpSpeed : {0.0f, -10.0f}) {
        auto model = jumpModel(2);
        setAttribute<VqAttributeBool>(*model, "Syncronize Animation", true);
        setAttribute<VqAttributePoint>(*model, "Jump Velocity", CCPoint(0, jumpSpeed));
        TestAsset* owner = ownerOf(model, world);
        auto* jump = componentOf<VqComponentIsoJump>(*owner);
        press();
        jump->update(kFrame);
        jump->update(kFrame);
        EXPECT_FALSE(jump->isInAir()) << "a jump that does not rise lands at once";
    }
}

// Dying in the air keeps the height: on the node and on the body, or on the node alone
// for an owner without a body.
TEST_F(ComponentIsoJumpTest, DyingInTheAirKeepsTheHeight)
{
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody);
        auto placed = placedModel();
        placed->asset()->addChild(jumpModel(), true);
        TestAsset* owner = TestAsset::create(placed);
        if (withBody) {
            owner->createPhysicsBody(&world, false);
        }
        auto* jump = componentOf<VqComponentIsoJump>(*owner);
        press();
        jump->update(kFrame);
        jump->update(kFrame);
        owner->setState(kVqStateDying);
        EXPECT_FALSE(jump->isInAir());
        EXPECT_FLOAT_EQ(owner->getPositionY(), 20.0f);
        if (withBody) {
            EXPECT_FLOAT_EQ(owner->body()->GetPosition().y, 1.0f);
        }
        EXPECT_EQ(jump->jumpAnimation()->getPosition(), CCPoint());
        EXPECT_FALSE(owner->hasOverrideAnimations());
    }
}

} // namespace
