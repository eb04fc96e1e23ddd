// VqGameInputListener: what keys and the gamepad do in the game. A key first presses the
// buttons of the innermost running screen bound to it; when none took it, the first key
// binding that matches presses its game action on the shared input controller; an Escape
// that neither took is the keypad's back key. Gamepad
// buttons and the stick reach the input controller of the current game field, and
// nothing while a menu is current.
//
// It lives as long as the input devices, for the whole run, while each game field
// purges its input controller: so it holds no controller, and finds the one to call on
// each event.
#pragma once

#include "desktop/VqInputListener.h"
#include "desktop/VqKeyBindings.h"

class VqPInputController;

class VqGameInputListener : public VqInputListener {
public:
    void keyPressed(OIS::KeyCode key, unsigned int text) override;
    void keyReleased(OIS::KeyCode key, unsigned int text) override;
    void gamepadButtonPressed(int button) override;
    void gamepadButtonReleased(int button) override;
    void gamepadAxisMoved(int value, int axis) override;

    // Start-up refreshes them before the loading thread starts and when it has finished.
    VqKeyBindings& keyBindings() { return m_keyBindings; }

private:
    // True when a button or a binding took the key.
    bool handleKey(OIS::KeyCode key, bool pressed);
    // The current game field's controller; none while no game field is current.
    static VqPInputController* fieldController();

    VqKeyBindings m_keyBindings;
};
