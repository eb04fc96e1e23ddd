// Keys typed into the focused game window through XTEST, as a keyboard types them, reach
// the player through the window's own events, each press once; losing the focus lets go
// of held keys, and a key held when the focus comes back waits for its next press.
#include "desktop/VqGameInputListener.h"
#include "desktop/VqInputDevices.h"
#include "services/VqPInputController.h"

#include "director/CCScheduler.h"
#include "dispatch/CCKeypadDispatcher.h"

#include "../services/InputControllerTestSupport.h"
#include "RecordingInputListener.h"
#include "RenderTestSupport.h"
#include "XTestKeyboard.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Input = RecordedInput;

class InputGlueDisplayTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(keyboard.available()) << "no XTEST on the display";
        // A person clicks into the window before typing; the last test may have left the
        // focus elsewhere. Typing starts once the window has heard of its focus.
        keyboard.focus(view->getX11WindowId());
        ASSERT_TRUE(runFramesUntil([this] { return windowHasFocus(); }));
    }

    bool windowHasFocus() const
    {
        return keyboard.focusedWindow() == view->getX11WindowId()
               && (SDL_GetWindowFlags(view->getWindow()) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }

    // Runs frames (window events, then the scheduler) until `done` or a 10 s timeout.
    bool runFramesUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            runFrame();
        }
        return true;
    }

    void runFrame()
    {
        view->pollEvents();
        director()->getScheduler()->update(1.0f / 60);
        std::this_thread::sleep_for(2ms);
    }

    // Runs frames until the window has seen the key go up: a press in the same instant
    // as the release would read as the system repeating the key.
    bool runFramesUntilUp(SDL_Scancode key)
    {
        return runFramesUntil([key] { return SDL_GetKeyboardState(nullptr)[key] == 0; });
    }

    // Runs frames for `time`, a key's held time.
    void runFramesFor(std::chrono::milliseconds time)
    {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            runFrame();
        }
    }

    XTestKeyboard keyboard;
    RecordingInputListener listener;
};

TEST_F(InputGlueDisplayTest, TypedKeysArriveOncePerPressWithTheirCodesCharactersAndNames)
{
    VqInputDevices devices(*view, listener, *director()->getScheduler());
    ASSERT_TRUE(devices.hasKeyboard());

    keyboard.tap("j");
    keyboard.press("Right");
    ASSERT_TRUE(runFramesUntil([&] { return listener.inputs.size() >= 3; }));
    // Held past the system's repeat delay: the repeats press nothing.
    runFramesFor(1200ms);
    keyboard.release("Right");
    keyboard.tap("KP_Enter");
    keyboard.tap("Return");

    const std::vector<Input> expected{
        {Input::KeyPressed, OIS::KC_J, 'j'},         {Input::KeyReleased, OIS::KC_J, 0},
        {Input::KeyPressed, OIS::KC_RIGHT, 0},       {Input::KeyReleased, OIS::KC_RIGHT, 0},
        {Input::KeyPressed, OIS::KC_NUMPADENTER, 0}, {Input::KeyReleased, OIS::KC_NUMPADENTER, 0},
        {Input::KeyPressed, OIS::KC_RETURN, 0},      {Input::KeyReleased, OIS::KC_RETURN, 0},
    };
    EXPECT_TRUE(runFramesUntil([&] { return listener.inputs.size() >= expected.size(); }));
    runFramesFor(100ms);
    EXPECT_EQ(listener.inputs, expected);
}

TEST_F(InputGlueDisplayTest, LosingTheFocusLetsGoAndAKeyHeldWhenItReturnsWaitsForItsNextPress)
{
    VqInputDevices devices(*view, listener, *director()->getScheduler());
    keyboard.press("Right");
    ASSERT_TRUE(runFramesUntil([&] { return listener.inputs.size() == 1; }));

    keyboard.focus(keyboard.otherWindow());
    ASSERT_TRUE(runFramesUntil([&] { return listener.inputs.size() == 2; }));
    keyboard.release("Right");
    keyboard.press("Left");
    keyboard.press("Shift_L");
    keyboard.focus(view->getX11WindowId());
    ASSERT_TRUE(runFramesUntil([this] { return windowHasFocus(); }));
    // Long enough for Left to repeat into the window.
    runFramesFor(1200ms);
    keyboard.release("Shift_L");
    keyboard.release("Left");
    ASSERT_TRUE(runFramesUntilUp(SDL_SCANCODE_LEFT));
    keyboard.tap("Left");

    const std::vector<Input> expected{
        {Input::KeyPressed, OIS::KC_RIGHT, 0},
        {Input::KeyReleased, OIS::KC_RIGHT, 0},
        {Input::KeyPressed, OIS::KC_LEFT, 0},
        {Input::KeyReleased, OIS::KC_LEFT, 0},
    };
    EXPECT_TRUE(runFramesUntil([&] { return listener.inputs.size() >= expected.size(); }));
    runFramesFor(100ms);
    EXPECT_EQ(listener.inputs, expected);
}

// Counts the keypad's back key.
class BackKeyCounter : public CCKeypadDelegate {
public:
    void keyBackClicked() override { ++clicks; }
    int clicks = 0;
};

// Held past the system's repeat delay, Escape still goes back once: the game's keyboard
// is its one road to the back key.
TEST_F(InputGlueDisplayTest, EscapeIsTheBackKeyOncePerPress)
{
    BackKeyCounter counter;
    director()->getKeypadDispatcher()->addDelegate(&counter);
    VqGameInputListener game;
    VqInputDevices devices(*view, game, *director()->getScheduler());
    keyboard.press("Escape");
    EXPECT_TRUE(runFramesUntil([&] { return counter.clicks == 1; }));
    runFramesFor(1200ms);
    keyboard.release("Escape");
    ASSERT_TRUE(runFramesUntilUp(SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(counter.clicks, 1);
    director()->getKeypadDispatcher()->removeDelegate(&counter);
}

// Writes down its jumps and their ends, in order.
class JumpRecorder : public input_test::TestCharacter {
public:
    void jump() override { calls.push_back("jump"); }
    void endJump() override { calls.push_back("endJump"); }

    std::vector<std::string> calls;
};

TEST_F(InputGlueDisplayTest, ABoundKeyPressesAndReleasesItsAction)
{
    VqGameInputListener game;
    VqInputDevices devices(*view, game, *director()->getScheduler());
    auto* character = input_test::createAutoreleased<JumpRecorder>();
    VqPInputController::sharedController()->addCharacter(character);

    keyboard.tap("j");
    EXPECT_TRUE(runFramesUntil([&] { return character->calls.size() >= 2; }));
    EXPECT_EQ(character->calls, (std::vector<std::string>{"jump", "endJump"}));
}

} // namespace
