// VqInputListener: what the keyboard and gamepad glue hands to the player. The game's
// listener (VqGameInputListener) implements it and passes the input on to the input
// controller; every call comes on the main thread, from inside the per-frame capture
// (CaptureObject), once per event.
//
// Keys arrive as OIS key codes (keyboard scan codes, see oisKeyCodeMap for the editor's
// codes). Gamepad input arrives already in the player's numbering (VqGamepadMap): button
// 0 jump, 1 shoot, 12 to 15 the D-pad up, right, down and left; axis 0 the left stick's
// vertical (down positive), axis 1 its horizontal (right positive).
#pragma once

#include <ois/OISKeyboard.h>

class VqInputListener {
public:
    virtual ~VqInputListener() = default;

    // `text` is the character the key typed (Unicode), 0 for keys that type none; OIS
    // gives releases no character.
    virtual void keyPressed(OIS::KeyCode key, unsigned int text) = 0;
    virtual void keyReleased(OIS::KeyCode key, unsigned int text) = 0;

    virtual void gamepadButtonPressed(int button) = 0;
    virtual void gamepadButtonReleased(int button) = 0;
    // `value` in OIS's axis range, -32768 to 32767, 0 at rest.
    virtual void gamepadAxisMoved(int value, int axis) = 0;
};
