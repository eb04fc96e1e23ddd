// EventHandler: the one listener of the keyboard and the first joystick. It logs each
// OIS event, turns the joystick's numbering into the player's through VqGamepadMap
// (the D-pad hat becomes four buttons) and hands the result to a VqInputListener.
// OIS calls it on the main thread from inside CaptureObject's capture.
#pragma once

#include "desktop/VqInputListener.h"

#include <ois/OISJoyStick.h>
#include <ois/OISKeyboard.h>

class EventHandler : public OIS::KeyListener, public OIS::JoyStickListener {
public:
    // `keyboard` (may be null) only names keys in the log.
    EventHandler(VqInputListener& listener, OIS::Keyboard* keyboard);

    // Each returns true: OIS goes on delivering the events it buffered.
    bool keyPressed(const OIS::KeyEvent& event) override;
    bool keyReleased(const OIS::KeyEvent& event) override;
    bool buttonPressed(const OIS::JoyStickEvent& event, int button) override;
    bool buttonReleased(const OIS::JoyStickEvent& event, int button) override;
    bool axisMoved(const OIS::JoyStickEvent& event, int axis) override;
    bool povMoved(const OIS::JoyStickEvent& event, int pov) override;

private:
    const char* keyName(OIS::KeyCode key) const;
    void deliverButton(int deviceButton, bool pressed);

    VqInputListener& m_listener;
    OIS::Keyboard* m_keyboard;
    // The first hat's direction as last delivered.
    int m_dpadDirection = OIS::Pov::Centered;
};
