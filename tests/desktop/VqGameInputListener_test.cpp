#include "desktop/VqGameInputListener.h"

#include "../services/InputControllerTestSupport.h"

#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "services/VqPInputController.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqModelController.h"

#include "CleanRun.h"
#include "FieldFrameSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace input_test;

namespace {

class GameInputListenerTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // The loop covers kVqActionMoveUp through kVqActionMotorCounterClockwise; each subscriber
        // is indexed by its action value.
        for (int action = kVqActionMoveUp; action <= kVqActionMotorCounterClockwise; ++action) {
            // Kept: a screen run by a test drains the autorelease pool.
            subscribers[action] = new Subscriber();
            VqPInputController::sharedController()->subscribeAction(action, subscribers[action],
                                                                   callfuncO_selector(Subscriber::onAction), 0);
        }
    }

    void TearDown() override
    {
        for (int action = kVqActionMoveUp; action <= kVqActionMotorCounterClockwise; ++action) {
            // Pairs with the new in SetUp, which gave each subscriber its only reference.
            subscribers[action]->release();
        }
        CleanRunTest::TearDown();
    }

    // The actions that reached their subscriber, each once per delivery.
    std::vector<int> actionsCalled() const
    {
        // Inserts each action value `calls` times, in action order rather than in time order.
        // Example: one press and one release of KC_J give {5, 5}.
        std::vector<int> called;
        for (int action = kVqActionMoveUp; action <= kVqActionMotorCounterClockwise; ++action) {
            called.insert(called.end(), subscribers[action]->calls, action);
        }
        return called;
    }

    void resetCalls()
    {
        for (int action = kVqActionMoveUp; action <= kVqActionMotorCounterClockwise; ++action) {
            subscribers[action]->calls = 0;
        }
    }

    // A fresh settings model with one binding set to `key`; the other bindings keep the values
    // createModel gives them.
    static std::shared_ptr<VqModelGeneralSettings> settingsWith(const char* binding, int key)
    {
        auto settings = VqModelController::createModel<VqModelGeneralSettings>();
        settings->attributeOfClass<VqAttributeKey>(binding)->setValue(key);
        return settings;
    }

    VqGameInputListener listener;
    // Sized by the last action plus one and zero-initialised, so slots below kVqActionMoveUp stay
    // null and are never touched.
    Subscriber* subscribers[kVqActionMotorCounterClockwise + 1] = {};
};

TEST_F(GameInputListenerTest, DefaultBindingsPressAndReleaseTheirActions)
{
    struct Case {
        OIS::KeyCode key;
        std::optional<int> action;
    };
    // nullopt means the key reaches no action at all, on either the press or the release.
    const Case cases[] = {
        {OIS::KC_UP, 1},     {OIS::KC_DOWN, 2},   {OIS::KC_LEFT, 4},   {OIS::KC_RIGHT, 3},
        {OIS::KC_X, 9},      {OIS::KC_Z, 10},     {OIS::KC_COMMA, 6},  {OIS::KC_PERIOD, 7},
        {OIS::KC_SPACE, 8},  {OIS::KC_J, 5},      {OIS::KC_Q, std::nullopt}, {OIS::KC_RETURN, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.key));
        resetCalls();
        std::vector<int> expected;
        listener.keyPressed(test.key, 0);
        if (test.action) {
            expected.push_back(*test.action);
        }
        EXPECT_EQ(actionsCalled(), expected);
        // The release delivers to the same action's subscriber again, so a bound key counts twice
        // once it is released.
        listener.keyReleased(test.key, 0);
        expected.insert(expected.end(), expected.begin(), expected.end());
        EXPECT_EQ(actionsCalled(), expected);
    }
}

TEST_F(GameInputListenerTest, AKeyBoundTwiceTriggersTheEarlierActionInTheFixedOrder)
{
    struct Case {
        const char* binding;
        OIS::KeyCode key;
        int action;
    };
    // Each binding takes the key of a later one; the earlier wins.
    const Case cases[] = {
        {"Move Up Key", OIS::KC_J, 1},           // over jump
        {"Move Left Key", OIS::KC_RIGHT, 4},     // over move right
        {"Motor CCW Key", OIS::KC_COMMA, 10},    // over rotate left
        {"Rotate Right Key", OIS::KC_SPACE, 7},  // over shoot
    };
    // Editor codes in case order. 0x01000014 is the code KC_RIGHT maps to in the key table, so
    // Move Left takes the right arrow.
    const int keys[] = {'J', 0x01000014, ',', ' '};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].binding);
        resetCalls();
        // Each case refreshes from a fresh model with only its own binding changed.
        listener.keyBindings().refresh(*settingsWith(cases[i].binding, keys[i]));
        listener.keyPressed(cases[i].key, 0);
        // Only the earlier action fires, not both. Example: with J on Move Up, KC_J gives {1} and
        // not Jump's 5.
        EXPECT_EQ(actionsCalled(), std::vector<int>{cases[i].action});
    }
}

TEST_F(GameInputListenerTest, BindingsChangeOnlyWithARefresh)
{
    auto shared = VqModelGeneralSettings::sharedInstance();
    // Edits the shared settings in place; the listener keeps the bindings it took earlier until
    // refresh is called.
    shared->attributeOfClass<VqAttributeKey>("Jump Key")->setValue('K');
    listener.keyPressed(OIS::KC_J, 0);
    EXPECT_EQ(actionsCalled(), std::vector<int>{kVqActionJump}) << "the snapshot holds until refreshed";

    resetCalls();
    listener.keyBindings().refresh(*shared);
    listener.keyPressed(OIS::KC_J, 0);
    // After the refresh, J is unbound, because Jump now holds K.
    EXPECT_TRUE(actionsCalled().empty());
    listener.keyPressed(OIS::KC_K, 0);
    EXPECT_EQ(actionsCalled(), std::vector<int>{kVqActionJump});
}

class KeyButtonListenerTest : public GameInputListenerTest {
protected:
    void SetUp() override
    {
        GameInputListenerTest::SetUp();
        screen = StandInScreen::create();
        runScreen(screen);
    }

    VqPObjectButton* addButton(int key)
    {
        VqPObjectButton* button =
            VqPObjectButton::create(std::make_shared<VqModelObjectButton>(), CCNode::create(), CCNode::create());
        target = Subscriber::create();
        button->setTarget(target, menu_selector(Subscriber::onAction));
        screen->addChild(button);
        // Registers the button under an editor key; `target` counts the button's activations
        // through its menu selector.
        VqPInputController::registerButton(key, button);
        return button;
    }

    StandInScreen* screen = nullptr;
    Subscriber* target = nullptr;
};

TEST_F(KeyButtonListenerTest, AKeyBoundToAButtonOfTheFrontScreenPressesItAndNoAction)
{
    VqPObjectButton* button = addButton(0x01000013); // the up arrow, also "Move Up Key"
    listener.keyPressed(OIS::KC_UP, 0);
    // The button wins over the Move Up binding: the press selects it, the release activates it
    // once, and no action is delivered.
    EXPECT_TRUE(button->isSelected());
    listener.keyReleased(OIS::KC_UP, 0);
    EXPECT_EQ(target->calls, 1);
    EXPECT_TRUE(actionsCalled().empty()) << testing::PrintToString(actionsCalled());
}

TEST_F(KeyButtonListenerTest, AKeyOutsideTheTablePressesNoButtonBoundToZero)
{
    VqPObjectButton* button = addButton(0);
    // KC_RETURN has no editor code, and the test expects it not to match a button registered under
    // 0.
    listener.keyPressed(OIS::KC_RETURN, 0);
    listener.keyReleased(OIS::KC_RETURN, 0);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(target->calls, 0);
}

TEST_F(KeyButtonListenerTest, EscapeIsTheBackKeyOnlyWhenNoButtonOrBindingTakesIt)
{
    // With no button and no binding for Escape, one press and one release give one back click.
    listener.keyPressed(OIS::KC_ESCAPE, 0);
    listener.keyReleased(OIS::KC_ESCAPE, 0);
    EXPECT_EQ(screen->backClicks, 1);

    // Binds Shoot to the editor code that KC_ESCAPE maps to.
    listener.keyBindings().refresh(*settingsWith("Shoot Key", 0x01000000));
    listener.keyPressed(OIS::KC_ESCAPE, 0);
    EXPECT_EQ(actionsCalled(), std::vector<int>{kVqActionShoot});
    EXPECT_EQ(screen->backClicks, 1) << "a bound Escape acts, it does not go back as well";

    VqPObjectButton* button = addButton(0x01000000);
    // The button takes Escape before the binding does: actionsCalled still shows only the earlier
    // shoot, and back clicks stay at 1.
    listener.keyPressed(OIS::KC_ESCAPE, 0);
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(actionsCalled(), std::vector<int>{kVqActionShoot});
    EXPECT_EQ(screen->backClicks, 1);
}

class GamepadListenerTest : public CleanRunTest {
protected:
    VqGameInputListener listener;
};

TEST_F(GamepadListenerTest, PadInputReachesOnlyTheCurrentGameField)
{
    // Runs a world field named "Level 1", but it does not yet become the screens controller's
    // current screen.
    VqPScreenScene* field = field_frame_test::buildWorldField("Level 1");
    ASSERT_NE(field, nullptr);
    runScreen(field);
    // Entering resets the field, so its characters come after, as the field's own do.
    TestCharacter* character = TestCharacter::create();
    field->inputController()->addCharacter(character);

    // Button 0 acts as jump, as the press after setCurrentScreen shows.
    listener.gamepadButtonPressed(0);
    EXPECT_FALSE(character->isJumpHeld()) << "no world screen is current";

    VqPScreensController::sharedInstance()->setCurrentScreen("Level 1");
    listener.gamepadButtonPressed(0);
    // The test expects axis 1 at 16384 to give a move direction x of 0.5, that is, 16384 over
    // 32768.
    listener.gamepadAxisMoved(16384, 1);
    EXPECT_TRUE(character->isJumpHeld());
    EXPECT_FLOAT_EQ(character->moveDirection().x, 0.5f);
    listener.gamepadButtonReleased(0);
    EXPECT_FALSE(character->isJumpHeld());
}

TEST_F(GamepadListenerTest, PadInputWhileAMenuIsCurrentReachesNothing)
{
    runScreen(StandInScreen::create());
    Subscriber* subscriber = Subscriber::create();
    VqPInputController::sharedController()->subscribeAction(kVqActionJump, subscriber,
                                                           callfuncO_selector(Subscriber::onAction), 0);
    VqPScreensController::sharedInstance()->setCurrentScreen("Level 1");
    listener.gamepadButtonPressed(0);
    listener.gamepadButtonReleased(0);
    listener.gamepadAxisMoved(-32768, 0);
    EXPECT_EQ(subscriber->calls, 0);
}

} // namespace
