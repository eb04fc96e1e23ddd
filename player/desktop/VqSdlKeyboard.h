// VqSdlKeyboard: the game window's keyboard as an OIS buffered keyboard, fed by the
// window's own key events (the view's keyboard hook), so keys reach EventHandler exactly
// as OIS keys would: their OIS key code (sdlScanCodeMap), the character they type, and
// the keysym name that getAsString gives the key log. Each event waits for the next
// capture (CaptureObject, once a frame).
//
// OIS's own X11 keyboard cannot serve here: it reads the window on a second X connection,
// to which the X server reports each press as a release followed by a press with the same
// time, and OIS drops both as key repeat, so no press ever arrived.
//
// Each physical press counts once: system repeats, a second press of a held key and the
// release of a key never pressed here are dropped. Losing the focus releases every held
// key (a window without the focus hears no releases); a key held when the focus comes
// back counts only from its next press. Held keys are asked of X when the frame handles
// the focus, so a key pressed within that frame after the focus came waits as well.
#pragma once

#include "platform/CCEGLView.h"

#include <ois/OISKeyboard.h>

#include <bitset>
#include <functional>
#include <string>
#include <vector>

class VqSdlKeyboard : public OIS::Keyboard {
public:
    // Asked when the window gains the focus: the keys held down at that moment.
    using HeldKeys = std::function<std::vector<OIS::KeyCode>()>;

    explicit VqSdlKeyboard(HeldKeys heldKeys);

    // One event of the window's keyboard, delivered at the next capture.
    void handle(const CCKeyboardEvent& event);

    // Delivers the waiting key events to the listener, in order.
    void capture() override;
    bool isKeyDown(OIS::KeyCode key) const override;
    const std::string& getAsString(OIS::KeyCode key) override;
    void copyKeyStates(char keys[256]) const override;
    // Always buffered.
    void setBuffered(bool) override {}
    OIS::Interface* queryInterface(OIS::Interface::IType) override { return nullptr; }
    void _initialize() override {}

private:
    struct KeyChange {
        OIS::KeyCode key;
        unsigned int text;
        bool pressed;
    };

    void press(OIS::KeyCode key, unsigned int text);
    void release(OIS::KeyCode key);
    void releaseAll();
    void ignoreUntilReleased(const std::vector<OIS::KeyCode>& keys);

    HeldKeys m_heldKeys;
    // Keys pressed here and not yet released, by OIS key code.
    std::bitset<256> m_down;
    // Keys held when the focus came, which count from their next press.
    std::bitset<256> m_ignored;
    std::vector<KeyChange> m_waiting;
    std::string m_name;
};
