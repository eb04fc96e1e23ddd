/*
 * Turns the view's keyboard events into OIS key events: handle records each change at once in the
 * held-key set and queues it, and capture, run once a frame, hands the queue to the OIS listener
 * in order. Focus changes keep the game from seeing keys pressed or released while the window was
 * elsewhere.
 */
#include "desktop/VqSdlKeyboard.h"

#include "desktop/SdlScanCodeMap.h"
#include "desktop/VqX11Keys.h"

#include <utility>

VqSdlKeyboard::VqSdlKeyboard(HeldKeys heldKeys)
    : OIS::Keyboard("", true, 0, nullptr)
    , m_heldKeys(std::move(heldKeys))
{
}

void VqSdlKeyboard::handle(const CCKeyboardEvent& event)
{
    using Kind = CCKeyboardEvent::Kind;
    switch (event.kind) {
    case Kind::KeyDown:
        // Repeats are dropped, so a held key is one press.
        if (!event.repeat) {
            press(oisKeyCode(event.scanCode), typedCharacter(event.keyCode));
        }
        break;
    case Kind::KeyUp:
        release(oisKeyCode(event.scanCode));
        break;
    case Kind::FocusLost:
        releaseAll();
        break;
    case Kind::FocusGained:
        // Keys already held when focus returns are not pressed in the game until they have been
        // let go.
        if (m_heldKeys) {
            ignoreUntilReleased(m_heldKeys());
        }
        break;
    }
}

void VqSdlKeyboard::press(OIS::KeyCode key, unsigned int text)
{
    if (m_down[key] || m_ignored[key]) {
        return;
    }
    m_down[key] = true;
    m_waiting.push_back({key, text, true});
}

void VqSdlKeyboard::release(OIS::KeyCode key)
{
    // Cleared even for a key that is not down, so an ignored key's next press counts.
    m_ignored[key] = false;
    if (!m_down[key]) {
        return;
    }
    m_down[key] = false;
    m_waiting.push_back({key, 0, false});
}

void VqSdlKeyboard::releaseAll()
{
    for (std::size_t key = 0; key < m_down.size(); ++key) {
        if (m_down[key]) {
            release(static_cast<OIS::KeyCode>(key));
        }
    }
}

void VqSdlKeyboard::ignoreUntilReleased(const std::vector<OIS::KeyCode>& keys)
{
    // Keys ignored at an earlier focus may have been released while the window had none.
    m_ignored.reset();
    for (const OIS::KeyCode key : keys) {
        if (!m_down[key]) {
            m_ignored[key] = true;
        }
    }
}

void VqSdlKeyboard::capture()
{
    // Taken before the listener check: with no listener the changes are dropped, not kept.
    const std::vector<KeyChange> changes = std::exchange(m_waiting, {});
    if (mListener == nullptr) {
        return;
    }
    for (const KeyChange& change : changes) {
        const OIS::KeyEvent event(this, change.key, change.text);
        if (change.pressed) {
            mListener->keyPressed(event);
        } else {
            mListener->keyReleased(event);
        }
    }
}

bool VqSdlKeyboard::isKeyDown(OIS::KeyCode key) const
{
    // Reflects queued changes too, so it can run ahead of what the listener has been told.
    return m_down[key];
}

const std::string& VqSdlKeyboard::getAsString(OIS::KeyCode key)
{
    m_name = keyName(key);
    return m_name;
}

void VqSdlKeyboard::copyKeyStates(char keys[256]) const
{
    for (std::size_t key = 0; key < m_down.size(); ++key) {
        keys[key] = m_down[key] ? 1 : 0;
    }
}
