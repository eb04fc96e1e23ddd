/*
 * Tests VqPInputController, the shared controller that turns actions from keys, on-screen buttons
 * and gamepad into moves on its characters, speeds on its motor joints and calls to action
 * subscribers. Held presses are counted per action, so two presses of one direction double it, one
 * release clears it and opposite directions cancel. A subscriber may carry an owner tag that the
 * sender's model id must match, and subscribers may be removed or added while a delivery is under
 * way. When input is disabled nothing changes, but the log lines are still written.
 */
#include "services/VqPInputController.h"

#include "InputControllerTestSupport.h"

#include "catalogue/gameobjects/VqModelLinker.h"
#include "model/VqAttributeFundamental.h"
#include "objects/widgets/VqObjectModelHolder.h"

#include "nodes/CCNode.h"

#include "CleanRun.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

using namespace input_test;

namespace {

class InputActionsTest : public CleanRunTest {
protected:
    // Each test starts with the shared controller holding this one character; because reset drops
    // characters, looping cases add it again after each reset.
    void SetUp() override
    {
        CleanRunTest::SetUp();
        controller = VqPInputController::sharedController();
        character = TestCharacter::create();
        controller->addCharacter(character);
    }

    VqPInputController* controller = nullptr;
    TestCharacter* character = nullptr;
};

struct Step {
    int action;
    bool pressed;
};

// Sends each step in order with a null sender, as a press or a release.
void play(VqPInputController& controller, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        step.pressed ? controller.actionPressed(step.action, nullptr) : controller.actionReleased(step.action, nullptr);
    }
}

TEST_F(InputActionsTest, HeldDirectionsAreSummedPerPressAndCancel)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        CCPoint direction;
    };
    // Actions 1 to 4 are up, down, right and left. Right pressed twice gives x = 2. A release of
    // down that was never pressed is ignored, so it does not push y to 1 and left's -1 is all that
    // remains.
    const Case cases[] = {
        {"right from the keyboard and the screen", {{3, true}, {3, true}}, {2, 0}},
        {"one release drops both", {{3, true}, {3, true}, {3, false}}, {0, 0}},
        {"up and down cancel", {{1, true}, {2, true}}, {0, 0}},
        {"right and up", {{3, true}, {1, true}}, {1, 1}},
        {"left, then down released alone", {{4, true}, {2, false}}, {-1, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        controller->reset();
        controller->addCharacter(character);
        play(*controller, test.steps);
        EXPECT_EQ(character->moveDirection().x, test.direction.x);
        EXPECT_EQ(character->moveDirection().y, test.direction.y);
    }
}

TEST_F(InputActionsTest, ACharacterAddedWhileKeysAreHeldGetsTheDirectionAtOnce)
{
    // Right and up are held before the character exists; addCharacter hands it the current sum (1,
    // 1) at once.
    play(*controller, {{3, true}, {1, true}});
    TestCharacter* late = TestCharacter::create();
    controller->addCharacter(late);
    EXPECT_EQ(late->moveDirection().x, 1.0f);
    EXPECT_EQ(late->moveDirection().y, 1.0f);
}

TEST_F(InputActionsTest, CharacterActionsSkipDyingCharacters)
{
    TestCharacter* dying = TestCharacter::create();
    controller->addCharacter(dying);
    // Dying before any action arrives, so jump (5), rotate left (6), shoot (8) and right (3) reach
    // only the live character.
    dying->setState(kVqStateDying);
    play(*controller, {{5, true}, {6, true}, {8, true}, {3, true}});
    EXPECT_TRUE(character->isJumpHeld());
    EXPECT_TRUE(character->isRotatingLeft());
    EXPECT_TRUE(character->isShooting());
    EXPECT_EQ(character->moveDirection().x, 1.0f);
    EXPECT_FALSE(dying->isJumpHeld());
    EXPECT_FALSE(dying->isRotatingLeft());
    EXPECT_FALSE(dying->isShooting());
    EXPECT_EQ(dying->moveDirection().x, 0.0f);

    // Releasing 5, 6 and 8 clears the live character's flags, and pressing 7 sets rotate right.
    play(*controller, {{5, false}, {6, false}, {8, false}, {7, true}});
    EXPECT_FALSE(character->isJumpHeld());
    EXPECT_FALSE(character->isRotatingLeft());
    EXPECT_FALSE(character->isShooting());
    EXPECT_TRUE(character->isRotatingRight());
}

TEST_F(InputActionsTest, GamepadButtonsPressTheirActions)
{
    struct Case {
        int button;
        CCPoint direction;
        bool jump;
        bool shoot;
    };
    // Button 0 jumps, 1 shoots, 12 to 15 are up, right, down and left, and 7 gives none of these;
    // each release puts everything back to zero.
    const Case cases[] = {
        {0, {0, 0}, true, false},  {1, {0, 0}, false, true}, {12, {0, 1}, false, false},
        {13, {1, 0}, false, false}, {14, {0, -1}, false, false}, {15, {-1, 0}, false, false},
        {7, {0, 0}, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        controller->gamepadButtonPressed(test.button);
        EXPECT_EQ(character->moveDirection().x, test.direction.x);
        EXPECT_EQ(character->moveDirection().y, test.direction.y);
        EXPECT_EQ(character->isJumpHeld(), test.jump);
        EXPECT_EQ(character->isShooting(), test.shoot);
        controller->gamepadButtonReleased(test.button);
        EXPECT_EQ(character->moveDirection().x, 0.0f);
        EXPECT_FALSE(character->isJumpHeld());
        EXPECT_FALSE(character->isShooting());
    }
}

TEST_F(InputActionsTest, GamepadAxesHaveADeadZoneAndYIsInverted)
{
    struct Case {
        int value;
        int axis;
        CCPoint axes;
    };
    // Readings fit dividing by 32768: 8192 gives 0.25 on x (axis 1), while 8000 (about 0.244)
    // falls inside the dead zone and gives 0. Axis 0 is y with its sign inverted, so -32768 gives
    // +1, and axis 2 moves nothing.
    const Case cases[] = {
        {8000, 1, {0.0f, 0.0f}},    {8192, 1, {0.25f, 0.0f}}, {-32768, 0, {0.0f, 1.0f}},
        {32767, 2, {0.0f, 0.0f}},   {-8192, 1, {-0.25f, 0.0f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.value << " on axis " << test.axis);
        // The axes are cleared on the character itself, since no centred reading is sent between
        // cases.
        character->setAxisX(0);
        character->setAxisY(0);
        controller->gamepadAxisMoved(test.value, test.axis);
        EXPECT_FLOAT_EQ(character->moveDirection().x, test.axes.x);
        EXPECT_FLOAT_EQ(character->moveDirection().y, test.axes.y);
    }
}

// Two bodies pinned by a revolute joint whose motor the linker's "Speed" drives.
class MotorTest : public InputActionsTest {
protected:
    // Two dynamic bodies joined at the origin with the motor on; the joint is registered with a
    // linker whose "Speed" holds the given value.
    b2RevoluteJoint* makeJoint(float speed)
    {
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        b2Body* first = world.CreateBody(&bodyDef);
        b2Body* second = world.CreateBody(&bodyDef);
        b2RevoluteJointDef jointDef;
        jointDef.Initialize(first, second, b2Vec2(0, 0));
        jointDef.enableMotor = true;
        auto* joint = static_cast<b2RevoluteJoint*>(world.CreateJoint(&jointDef));
        auto linker = std::make_shared<VqModelLinker>();
        linker->attributeOfClass<VqAttributeFloat>("Speed")->setValue(speed);
        controller->addMotorJoint(joint, linker);
        return joint;
    }

    // Zero-gravity world that owns the bodies and joints and goes away with the fixture.
    b2World world{b2Vec2(0, 0)};
};

TEST_F(MotorTest, HeldMotorActionsSumTheLinkersSpeed)
{
    b2RevoluteJoint* joint = makeJoint(3.0f);
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float speed;
    };
    // With Speed 3, clockwise (9) gives -3, counter-clockwise (10) gives +3, both held give 0, and
    // a direction (3) leaves the motor alone.
    const Case cases[] = {
        {"clockwise", {{9, true}}, -3.0f},
        {"both held", {{9, true}, {10, true}}, 0.0f},
        {"clockwise released of both", {{9, true}, {10, true}, {9, false}}, 3.0f},
        {"a direction leaves the motor alone", {{10, true}, {3, true}, {3, false}}, 3.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // reset clears the held actions but keeps the registered joint, since later cases still
        // drive it.
        controller->reset();
        play(*controller, test.steps);
        EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), test.speed);
    }
}

TEST_F(MotorTest, ASpeedThatIsNotFiniteCountsAsZero)
{
    // A NaN Speed drives its joint at 0, while the joint beside it still gets its own 2.
    b2RevoluteJoint* broken = makeJoint(std::numeric_limits<float>::quiet_NaN());
    b2RevoluteJoint* sound = makeJoint(2.0f);
    controller->actionPressed(10, nullptr);
    EXPECT_EQ(broken->GetMotorSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(sound->GetMotorSpeed(), 2.0f);
}

TEST_F(MotorTest, JointsOfAnObjectsBodyLeaveTheMotorList)
{
    b2RevoluteJoint* kept = makeJoint(1.0f);
    b2RevoluteJoint* dropped = makeJoint(1.0f);
    // A bare object holding a body; joints on that body leave the list before Box2D destroys the
    // body, because destroying a body also destroys its joints.
    struct BodyObject : VqPObject {
        explicit BodyObject(b2Body* body) : VqPObject(nullptr) { setBody(body); }
    };
    auto* object = new BodyObject(dropped->GetBodyA());
    controller->removeMotorJointsOf({object, nullptr});
    world.DestroyBody(dropped->GetBodyA());
    controller->actionPressed(10, nullptr);
    EXPECT_FLOAT_EQ(kept->GetMotorSpeed(), 1.0f);
    // Created with new, so it is released here.
    object->release();
}

// A sender node whose user object holds a model with the given id.
CCNode* senderWithModelId(unsigned id)
{
    CCNode* sender = CCNode::create();
    auto model = std::make_shared<VqModelLinker>();
    model->setId(id);
    sender->setUserObject(VqObjectModelHolder::create(model));
    return sender;
}

TEST_F(InputActionsTest, OwnerTagsMatchTheSendersModelId)
{
    Subscriber* owned = Subscriber::create();
    Subscriber* anyone = Subscriber::create();
    // owned carries owner tag 7 and anyone tag 0. Sender id 7 or a null sender reaches owned; id
    // 8, a node without a model holder, or a sender that is not a node does not. The tag-0
    // subscriber gets every press, with the sender passed through unchanged.
    controller->subscribeAction(11, owned, callfuncO_selector(Subscriber::onAction), 7);
    controller->subscribeAction(11, anyone, callfuncO_selector(Subscriber::onAction), 0);
    struct Case {
        const char* name;
        CCObject* sender;
        int ownedCalls;
    };
    const Case cases[] = {
        {"matching id", senderWithModelId(7), 1},
        {"other id", senderWithModelId(8), 0},
        {"null sender", nullptr, 1},
        {"a node without a model holder", CCNode::create(), 0},
        {"a sender that is no node", Subscriber::create(), 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        owned->calls = anyone->calls = 0;
        controller->actionPressed(11, test.sender);
        EXPECT_EQ(owned->calls, test.ownedCalls);
        EXPECT_EQ(anyone->calls, 1);
        EXPECT_EQ(anyone->senders.back(), test.sender);
    }
}

TEST_F(InputActionsTest, FiredActionsReachSubscribersByOwner)
{
    Subscriber* owned = Subscriber::create();
    controller->subscribeAction(13, owned, callfuncO_selector(Subscriber::onAction), 7);
    // fireAction's third argument is the owner: 8 misses the tag-7 subscriber, 7 and 0 reach it,
    // and action 14 has no subscriber.
    controller->fireAction(nullptr, 13, 8);
    EXPECT_EQ(owned->calls, 0);
    controller->fireAction(nullptr, 13, 7);
    controller->fireAction(nullptr, 13, 0);
    EXPECT_EQ(owned->calls, 2);
    controller->fireAction(nullptr, 14, 0);
    EXPECT_EQ(owned->calls, 2);
}

TEST_F(InputActionsTest, DisabledInputChangesNothingButStillLogs)
{
    Subscriber* subscriber = Subscriber::create();
    controller->subscribeAction(5, subscriber, callfuncO_selector(Subscriber::onAction), 0);
    // With input disabled, action 5, the on-screen right button, gamepad button 1 and the back key
    // change nothing, while their log lines are still written.
    controller->setInputEnabled(false);
    testing::internal::CaptureStderr();
    controller->actionPressed(5, nullptr);
    controller->onMoveRightButtonPressed(nullptr);
    controller->gamepadButtonPressed(1);
    controller->keyBackClicked();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(subscriber->calls, 0);
    EXPECT_FALSE(character->isJumpHeld());
    EXPECT_FALSE(character->isShooting());
    EXPECT_EQ(character->moveDirection().x, 0.0f);
    EXPECT_NE(log.find("Gamepad press button: 1"), std::string::npos);
    EXPECT_NE(log.find("key Back CLCIKED"), std::string::npos);
}

TEST_F(InputActionsTest, OnScreenButtonsPressTheirActions)
{
    using Handler = void (VqPInputController::*)(CCObject*);
    const std::pair<Handler, Handler> buttons[] = {
        {&VqPInputController::onMoveUpButtonPressed, &VqPInputController::onMoveUpButtonReleased},
        {&VqPInputController::onMoveDownButtonPressed, &VqPInputController::onMoveDownButtonReleased},
        {&VqPInputController::onMoveRightButtonPressed, &VqPInputController::onMoveRightButtonReleased},
        {&VqPInputController::onMoveLeftButtonPressed, &VqPInputController::onMoveLeftButtonReleased},
        {&VqPInputController::onJumpButtonPressed, &VqPInputController::onJumpButtonReleased},
        {&VqPInputController::onRotateLeftButtonPressed, &VqPInputController::onRotateLeftButtonReleased},
        {&VqPInputController::onRotateRightButtonPressed, &VqPInputController::onRotateRightButtonReleased},
        {&VqPInputController::onShootButtonPressed, &VqPInputController::onShootButtonReleased},
        {&VqPInputController::onMotorCWButtonPressed, &VqPInputController::onMotorCWButtonReleased},
        {&VqPInputController::onMotorCCWButtonPressed, &VqPInputController::onMotorCCWButtonReleased},
    };
    VqPInputController& input = *controller;
    // Action numbers 1 to 10 line up with buttons[action - 1]. The subscriber sees both the press
    // and the release with a null sender, even though each handler was given a node.
    for (int action = 1; action <= 10; ++action) {
        SCOPED_TRACE(action);
        const auto [pressed, released] = buttons[action - 1];
        Subscriber* subscriber = Subscriber::create();
        input.subscribeAction(action, subscriber, callfuncO_selector(Subscriber::onAction), 0);
        (input.*pressed)(CCNode::create());
        (input.*released)(CCNode::create());
        EXPECT_EQ(subscriber->senders, (std::vector<CCObject*>{nullptr, nullptr}));
        // Unsubscribing keeps each subscriber to its own pass, so the next action's subscriber is
        // alone.
        input.unsubscribeAction(subscriber);
    }
}

TEST_F(InputActionsTest, HasLiveCharacterUntilEveryCharacterIsDying)
{
    // With no characters the controller counts as live; it turns false only once every added
    // character is dying, and reset makes it true again.
    controller->reset();
    EXPECT_TRUE(controller->hasLiveCharacter()) << "no character yet";
    TestCharacter* second = TestCharacter::create();
    controller->addCharacter(character);
    controller->addCharacter(second);
    character->setState(kVqStateDying);
    EXPECT_TRUE(controller->hasLiveCharacter());
    second->setState(kVqStateDying);
    EXPECT_FALSE(controller->hasLiveCharacter());
    controller->reset();
    EXPECT_TRUE(controller->hasLiveCharacter());
}

TEST_F(InputActionsTest, UnsubscribingRemovesEverySubscriptionOfTheTarget)
{
    // Three subscriptions of one target, two of them identical. Unsubscribing removes all three
    // and logs one line for each, and after the release neither action 11 nor action 12 reaches
    // the freed target.
    auto* target = new Subscriber();
    controller->subscribeAction(11, target, callfuncO_selector(Subscriber::onAction), 0);
    controller->subscribeAction(11, target, callfuncO_selector(Subscriber::onAction), 0);
    controller->subscribeAction(12, target, callfuncO_selector(Subscriber::onAction), 0);
    testing::internal::CaptureStderr();
    controller->unsubscribeAction(target);
    const std::string log = testing::internal::GetCapturedStderr();
    target->release();
    controller->actionPressed(11, nullptr);
    controller->actionPressed(12, nullptr);
    std::size_t lines = 0;
    for (std::size_t at = log.find("action unsubscribed"); at != std::string::npos;
         at = log.find("action unsubscribed", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 3u);
}

TEST_F(InputActionsTest, ASubscriberDestroyedByAnEarlierCallbackIsNotCalled)
{
    Subscriber* first = Subscriber::create();
    // second is made with new and released inside first's hook while action 11 is being delivered,
    // so that delivery must skip it; added, subscribed in the same hook, is only called on the
    // next press.
    auto* second = new Subscriber();
    Subscriber* added = Subscriber::create();
    first->hook = [&] {
        controller->unsubscribeAction(second);
        second->release();
        second = nullptr;
        controller->subscribeAction(11, added, callfuncO_selector(Subscriber::onAction), 0);
    };
    controller->subscribeAction(11, first, callfuncO_selector(Subscriber::onAction), 0);
    controller->subscribeAction(11, second, callfuncO_selector(Subscriber::onAction), 0);
    controller->actionPressed(11, nullptr);
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(added->calls, 0) << "added during the delivery: waits for the next";
    first->hook = nullptr;
    controller->actionPressed(11, nullptr);
    EXPECT_EQ(added->calls, 1);
}

} // namespace
