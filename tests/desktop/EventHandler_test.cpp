/*
 * Tests how the OIS event handler turns keyboard and joystick callbacks into the events recorded
 * by the listener. Keys pass through unchanged. Buttons and axes are renumbered through a table,
 * and those not listed are dropped. The first POV hat produces button presses and releases. Every
 * callback is expected to return true, even for input it drops.
 */
#include "desktop/EventHandler.h"

#include "RecordingInputListener.h"

#include <gtest/gtest.h>

namespace {

using Input = RecordedInput;

class EventHandlerTest : public ::testing::Test {
protected:
    RecordingInputListener listener;
    EventHandler handler{listener, nullptr};
    OIS::JoyStickState state;

    void moveAxis(int axis, int value)
    {
        // The state needs at least axis+1 axes, so the button test resizes it to three before
        // calling this.
        state.mAxes[axis].abs = value;
        EXPECT_TRUE(handler.axisMoved(OIS::JoyStickEvent(nullptr, state), axis));
    }

    void moveHat(int pov, int direction)
    {
        state.mPOV[pov].direction = direction;
        EXPECT_TRUE(handler.povMoved(OIS::JoyStickEvent(nullptr, state), pov));
    }
};

TEST_F(EventHandlerTest, KeysPassWithTheirOisCodeAndCharacter)
{
    EXPECT_TRUE(handler.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_A, 'a')));
    EXPECT_TRUE(handler.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_RETURN, '\r')));
    EXPECT_TRUE(handler.keyReleased(OIS::KeyEvent(nullptr, OIS::KC_A, 0)));
    EXPECT_TRUE(handler.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_LEFT, 0)));

    const std::vector<Input> expected{
        {Input::KeyPressed, OIS::KC_A, 'a'},
        {Input::KeyPressed, OIS::KC_RETURN, '\r'},
        {Input::KeyReleased, OIS::KC_A, 0},
        {Input::KeyPressed, OIS::KC_LEFT, 0},
    };
    EXPECT_EQ(listener.inputs, expected);
}

TEST_F(EventHandlerTest, ButtonsAndAxesArriveInThePlayersNumbering)
{
    state.mAxes.resize(3);
    const OIS::JoyStickEvent event(nullptr, state);
    EXPECT_TRUE(handler.buttonPressed(event, 0));
    EXPECT_TRUE(handler.buttonPressed(event, 5));  // not in the table
    EXPECT_TRUE(handler.buttonReleased(event, 0));
    EXPECT_TRUE(handler.buttonReleased(event, 1));
    // Axes 0 and 1 come out as 1 and 0 with their values unchanged. Axis 2 produces nothing.
    // Button 0 stays 0 and button 1 releases as 0.
    moveAxis(0, 32767);   // stick right
    moveAxis(1, -32768);  // stick up
    moveAxis(2, 1000);    // not in the table
    // Axis 7 lies beyond the state's three axes and -1 lies below zero; both are ignored, yet the
    // call still returns true.
    EXPECT_TRUE(handler.axisMoved(event, 7)) << "an axis the state lacks is ignored";
    EXPECT_TRUE(handler.axisMoved(event, -1));

    const std::vector<Input> expected{
        {Input::ButtonPressed, 0, 0},
        {Input::ButtonReleased, 0, 0},
        {Input::ButtonReleased, 1, 0},
        {Input::AxisMoved, 1, 32767},
        {Input::AxisMoved, 0, -32768},
    };
    EXPECT_EQ(listener.inputs, expected);
}

TEST_F(EventHandlerTest, TheFirstHatIsTheDpad)
{
    // North presses 12. NorthWest adds 15 without releasing 12. Centering releases both, 12 then
    // 15. The second hat records nothing.
    moveHat(0, OIS::Pov::North);
    moveHat(0, OIS::Pov::NorthWest);
    moveHat(1, OIS::Pov::South);  // a second hat is not the D-pad
    moveHat(0, OIS::Pov::Centered);

    const std::vector<Input> expected{
        {Input::ButtonPressed, 12, 0},
        {Input::ButtonPressed, 15, 0},
        {Input::ButtonReleased, 12, 0},
        {Input::ButtonReleased, 15, 0},
    };
    EXPECT_EQ(listener.inputs, expected);
}

} // namespace
