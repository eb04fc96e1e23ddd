// The window's key events, as the view hands them on, through the keyboard and
// EventHandler to the player: each physical press once, releases on focus loss, keys
// held when the focus comes ignored until pressed again.
#include "desktop/VqSdlKeyboard.h"

#include "desktop/EventHandler.h"
#include "desktop/VqGameInputListener.h"
#include "services/VqPInputController.h"

#include "../services/InputControllerTestSupport.h"
#include "CleanRun.h"
#include "RecordingInputListener.h"

#include <SDL_keycode.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Input = RecordedInput;
using Kind = CCKeyboardEvent::Kind;

// What the keys of these tests type on a US keyboard; the others type nothing.
SDL_Keycode usKeyCode(SDL_Scancode scanCode)
{
    // SDL_SCANCODE_TO_KEYCODE makes a keycode flagged as derived from the scancode. The expected
    // inputs show such keys, like Right and RShift, arriving with character 0.
    switch (scanCode) {
    case SDL_SCANCODE_J:
        return SDLK_j;
    case SDL_SCANCODE_SPACE:
        return SDLK_SPACE;
    case SDL_SCANCODE_RETURN:
        return SDLK_RETURN;
    default:
        return SDL_SCANCODE_TO_KEYCODE(scanCode);
    }
}

// repeat marks the auto-repeat copies SDL sends while a key stays down, and tests pass true to
// show these are never pressed again.
CCKeyboardEvent keyDown(SDL_Scancode scanCode, bool repeat = false)
{
    return {Kind::KeyDown, scanCode, usKeyCode(scanCode), repeat};
}

CCKeyboardEvent keyUp(SDL_Scancode scanCode)
{
    return {Kind::KeyUp, scanCode, usKeyCode(scanCode), false};
}

// The fixture wires a real keyboard to an EventHandler that feeds the recording listener. The
// keyboard's constructor takes a function returning the keys held when the focus arrives. That
// function reads heldWhenFocused, so a test can set the list before it sends FocusGained.
class SdlKeyboardTest : public ::testing::Test {
protected:
    // The handler is registered as the keyboard's callback, so capture delivers the queued events
    // through it to the listener.
    SdlKeyboardTest() { keyboard.setEventCallback(&handler); }

    void send(const std::vector<CCKeyboardEvent>& events)
    {
        for (const CCKeyboardEvent& event : events) {
            keyboard.handle(event);
        }
    }

    std::vector<OIS::KeyCode> heldWhenFocused;
    // The lambda captures this, so each focus gain reads the current heldWhenFocused. handler is
    // declared after listener and keyboard because members are built in declaration order and it
    // takes both.
    VqSdlKeyboard keyboard{[this] { return heldWhenFocused; }};
    RecordingInputListener listener;
    EventHandler handler{listener, &keyboard};
};

TEST_F(SdlKeyboardTest, KeysReachTheListenerAtTheCaptureWithTheirOisCodeAndCharacter)
{
    // handle only queues the events; the listener stays empty until capture.
    send({keyDown(SDL_SCANCODE_J), keyDown(SDL_SCANCODE_RIGHT), keyUp(SDL_SCANCODE_J), keyDown(SDL_SCANCODE_SPACE)});
    EXPECT_TRUE(listener.inputs.empty()) << "nothing before the frame's capture";

    // The capture delivers in arrival order. Only presses carry a character, and a release always
    // shows 0.
    keyboard.capture();
    const std::vector<Input> expected{
        {Input::KeyPressed, OIS::KC_J, 'j'},
        {Input::KeyPressed, OIS::KC_RIGHT, 0},
        {Input::KeyReleased, OIS::KC_J, 0},
        {Input::KeyPressed, OIS::KC_SPACE, ' '},
    };
    EXPECT_EQ(listener.inputs, expected);
    EXPECT_TRUE(keyboard.isKeyDown(OIS::KC_RIGHT));
    EXPECT_FALSE(keyboard.isKeyDown(OIS::KC_J));

    // A second capture with nothing new adds no inputs, so delivered events leave the queue.
    keyboard.capture();
    EXPECT_EQ(listener.inputs.size(), expected.size()) << "each event is delivered once";
}

TEST_F(SdlKeyboardTest, KeysOutsideTheEditorTableAndUnknownKeysArriveWithTheirOwnCodes)
{
    // Return and Backspace have keycodes but no character. AC_BACK has no OIS key, so both its
    // press and its release arrive as KC_UNASSIGNED.
    send({keyDown(SDL_SCANCODE_RETURN), keyDown(SDL_SCANCODE_BACKSPACE), keyDown(SDL_SCANCODE_RSHIFT),
          keyDown(SDL_SCANCODE_AC_BACK), keyUp(SDL_SCANCODE_AC_BACK)});
    keyboard.capture();
    const std::vector<Input> expected{
        {Input::KeyPressed, OIS::KC_RETURN, 0},
        {Input::KeyPressed, OIS::KC_BACK, 0},
        {Input::KeyPressed, OIS::KC_RSHIFT, 0},
        {Input::KeyPressed, OIS::KC_UNASSIGNED, 0},
        {Input::KeyReleased, OIS::KC_UNASSIGNED, 0},
    };
    EXPECT_EQ(listener.inputs, expected);
}

TEST_F(SdlKeyboardTest, AHeldKeyIsPressedOnceHoweverOftenItRepeats)
{
    // The repeat-flagged downs and the plain second down while the key is held are all swallowed,
    // and so is the second up. Only changes of state reach the listener.
    send({keyDown(SDL_SCANCODE_RIGHT), keyDown(SDL_SCANCODE_RIGHT, true), keyDown(SDL_SCANCODE_RIGHT, true),
          keyDown(SDL_SCANCODE_RIGHT), keyUp(SDL_SCANCODE_RIGHT), keyUp(SDL_SCANCODE_RIGHT)});
    keyboard.capture();
    const std::vector<Input> expected{
        {Input::KeyPressed, OIS::KC_RIGHT, 0},
        {Input::KeyReleased, OIS::KC_RIGHT, 0},
    };
    EXPECT_EQ(listener.inputs, expected);
}

TEST_F(SdlKeyboardTest, LosingTheFocusReleasesEveryHeldKeyOnce)
{
    // The first FocusLost releases UP and RIGHT, which are still held, while J was already up. The
    // later keyUp of RIGHT and the second FocusLost then find nothing held and deliver nothing.
    send({keyDown(SDL_SCANCODE_RIGHT), keyDown(SDL_SCANCODE_J), keyUp(SDL_SCANCODE_J), keyDown(SDL_SCANCODE_UP),
          {Kind::FocusLost}, keyUp(SDL_SCANCODE_RIGHT), {Kind::FocusLost}});
    keyboard.capture();
    const std::vector<Input> expected{
        {Input::KeyPressed, OIS::KC_RIGHT, 0},
        {Input::KeyPressed, OIS::KC_J, 'j'},
        {Input::KeyReleased, OIS::KC_J, 0},
        {Input::KeyPressed, OIS::KC_UP, 0},
        {Input::KeyReleased, OIS::KC_UP, 0},   // the focus loss releases in key-code order
        {Input::KeyReleased, OIS::KC_RIGHT, 0},
    };
    EXPECT_EQ(listener.inputs, expected);
    EXPECT_FALSE(keyboard.isKeyDown(OIS::KC_RIGHT));
}

TEST_F(SdlKeyboardTest, AKeyHeldWhenTheFocusComesCountsFromItsNextPress)
{
    // Held in another window: Left repeats into this one, and SDL presses the left Shift
    // itself when the focus comes; a release is all they give until pressed anew.
    heldWhenFocused = {OIS::KC_LEFT, OIS::KC_LSHIFT};
    // Left and LShift come from heldWhenFocused, so their downs, Left's repeat and Left's up
    // produce nothing. After that up, Left's next down counts as a fresh press. J was never held
    // and passes at once.
    send({{Kind::FocusGained}, keyDown(SDL_SCANCODE_LSHIFT), keyDown(SDL_SCANCODE_LEFT),
          keyDown(SDL_SCANCODE_LEFT, true), keyUp(SDL_SCANCODE_LEFT), keyDown(SDL_SCANCODE_J),
          keyDown(SDL_SCANCODE_LEFT)});
    keyboard.capture();
    const std::vector<Input> expected{
        {Input::KeyPressed, OIS::KC_J, 'j'},
        {Input::KeyPressed, OIS::KC_LEFT, 0},
    };
    EXPECT_EQ(listener.inputs, expected);

    // Shift was let go while the window had no focus: a later focus forgets it.
    heldWhenFocused = {};
    // Only the newest input is checked, because the FocusLost before it acts on keys still down
    // from the first part, such as Left.
    send({{Kind::FocusLost}, {Kind::FocusGained}, keyDown(SDL_SCANCODE_LSHIFT)});
    keyboard.capture();
    EXPECT_EQ(listener.inputs.back(), (Input{Input::KeyPressed, OIS::KC_LSHIFT, 0}));
}

TEST_F(SdlKeyboardTest, TheLogNamesTheKeys)
{
    // Names use the X keysym spelling, so the keypad's Enter is KP_Enter.
    EXPECT_EQ(keyboard.getAsString(OIS::KC_RIGHT), "Right");
    EXPECT_EQ(keyboard.getAsString(OIS::KC_NUMPADENTER), "KP_Enter");
}

// The whole road of a held arrow into the game: its action pressed once, released once.
class HeldKeyInTheGameTest : public CleanRunTest {
protected:
    // The base SetUp runs first. Then the handler is attached, and a subscriber for
    // kVqActionMoveRight and a test character are registered with the shared input controller.
    void SetUp() override
    {
        CleanRunTest::SetUp();
        keyboard.setEventCallback(&handler);
        subscriber = new input_test::Subscriber();
        VqPInputController::sharedController()->subscribeAction(
            kVqActionMoveRight, subscriber, callfuncO_selector(input_test::Subscriber::onAction), 0);
        character = input_test::TestCharacter::create();
        VqPInputController::sharedController()->addCharacter(character);
    }
    void TearDown() override
    {
        // The subscriber was made with new, so the fixture drops its reference before the base
        // teardown.
        subscriber->release();
        CleanRunTest::TearDown();
    }

    // Each call queues the events and then captures once, so one call is one delivery to the game
    // listener.
    void frame(const std::vector<CCKeyboardEvent>& events)
    {
        for (const CCKeyboardEvent& event : events) {
            keyboard.handle(event);
        }
        keyboard.capture();
    }

    VqSdlKeyboard keyboard{nullptr};
    VqGameInputListener listener;
    EventHandler handler{listener, &keyboard};
    input_test::Subscriber* subscriber = nullptr;
    input_test::TestCharacter* character = nullptr;
};

TEST_F(HeldKeyInTheGameTest, RepeatsMoveNothingMoreAndLosingTheFocusStopsTheCharacter)
{
    frame({keyDown(SDL_SCANCODE_RIGHT)});
    // The repeats in the next frame add no call to the subscriber.
    frame({keyDown(SDL_SCANCODE_RIGHT, true), keyDown(SDL_SCANCODE_RIGHT, true)});
    EXPECT_EQ(subscriber->calls, 1);
    EXPECT_FLOAT_EQ(character->moveDirection().x, 1.0f) << "one press counts once";

    // The focus loss releases Right. That is the subscriber's second call, and it sets the move
    // direction back to 0.
    frame({{Kind::FocusLost}});
    EXPECT_EQ(subscriber->calls, 2);
    EXPECT_FLOAT_EQ(character->moveDirection().x, 0.0f);

    // Right was already released by the focus loss, so its real up is dropped.
    frame({{Kind::FocusGained}, keyUp(SDL_SCANCODE_RIGHT)});
    EXPECT_EQ(subscriber->calls, 2) << "released once";
}

} // namespace
