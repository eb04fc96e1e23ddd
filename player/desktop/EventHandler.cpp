/*
 * Logs each keyboard and joystick event, then forwards keys unchanged, and joystick buttons, axes
 * and the first hat through the player's gamepad numbering.
 */
#include "desktop/EventHandler.h"

#include "desktop/VqGamepadMap.h"
#include "services/VqLog.h"

namespace {

// The log shows the typed character; a NUL or a non-ASCII code would cut or garble the line.
char printableCharacter(unsigned int text)
{
    // Only printable ASCII from 0x20 to 0x7e passes: a typed 'é' (0xe9) or a key with no text (0)
    // logs as '?'.
    return text >= 0x20 && text < 0x7f ? static_cast<char>(text) : '?';
}

} // namespace

EventHandler::EventHandler(VqInputListener& listener, OIS::Keyboard* keyboard)
    : m_listener(listener)
    , m_keyboard(keyboard)
{
}

const char* EventHandler::keyName(OIS::KeyCode key) const
{
    // Without a keyboard the log shows an empty name.
    return m_keyboard ? m_keyboard->getAsString(key).c_str() : "";
}

bool EventHandler::keyPressed(const OIS::KeyEvent& event)
{
    debugLog(" KeyPressed {%d, %s} Character (%c)", static_cast<int>(event.key), keyName(event.key),
             printableCharacter(event.text));
    // The listener gets the raw OIS key and character, not a gamepad or editor code.
    m_listener.keyPressed(event.key, event.text);
    return true;
}

bool EventHandler::keyReleased(const OIS::KeyEvent& event)
{
    debugLog("KeyReleased {%s}", keyName(event.key));
    m_listener.keyReleased(event.key, event.text);
    return true;
}

void EventHandler::deliverButton(int deviceButton, bool pressed)
{
    // The button is logged with the device's number before mapping, so buttons the map drops still
    // show in the log.
    debugLog(pressed ? "Button Pressed : %d" : "Button Released : %d", deviceButton);
    const auto button = playerGamepadIndex(VqGamepadControl::Button, deviceButton);
    // A button with no player index is ignored.
    if (!button) {
        return;
    }
    if (pressed) {
        m_listener.gamepadButtonPressed(*button);
    } else {
        m_listener.gamepadButtonReleased(*button);
    }
}

bool EventHandler::buttonPressed(const OIS::JoyStickEvent&, int button)
{
    deliverButton(button, true);
    return true;
}

bool EventHandler::buttonReleased(const OIS::JoyStickEvent&, int button)
{
    deliverButton(button, false);
    return true;
}

bool EventHandler::axisMoved(const OIS::JoyStickEvent& event, int axis)
{
    // An axis beyond the state's axes is ignored rather than read out of range; returning true
    // still lets OIS go on.
    if (axis < 0 || static_cast<size_t>(axis) >= event.state.mAxes.size()) {
        return true;
    }
    const int value = event.state.mAxes[axis].abs;
    debugLog("Axis Moved : %d - %d", value, axis);
    if (const auto playerAxis = playerGamepadIndex(VqGamepadControl::Axis, axis)) {
        m_listener.gamepadAxisMoved(value, *playerAxis);
    }
    return true;
}

bool EventHandler::povMoved(const OIS::JoyStickEvent& event, int pov)
{
    // Only the first hat is tracked, matching the single stored direction.
    if (pov != 0) {
        return true;
    }
    const int direction = event.state.mPOV[0].direction;
    // dpadChanges turns the previous and the new direction into button presses and releases; the
    // stored direction is updated only afterwards, so the next event is compared with this one.
    for (const VqDpadChange& change : dpadChanges(m_dpadDirection, direction)) {
        if (change.pressed) {
            m_listener.gamepadButtonPressed(change.button);
        } else {
            m_listener.gamepadButtonReleased(change.button);
        }
    }
    m_dpadDirection = direction;
    return true;
}
