// oisKeyCodeMap: OIS key codes (keyboard scan codes) to the game editor's key codes, the
// numbering in which the general settings store their key bindings and buttons their
// "Keyboard Key": printable keys by their upper-case character, special keys from
// 0x01000000 upward. Only the keys of the table have an editor code.
#pragma once

#include <ois/OISKeyboard.h>

#include <array>
#include <optional>

struct VqKeyCodePair {
    OIS::KeyCode oisKey;
    int editorKey;
};

extern const std::array<VqKeyCodePair, 79> oisKeyCodeMap;

// The editor's code for `key`, or nothing when the table lacks the key: such a key must
// never match a binding or a button whose key was left at 0.
std::optional<int> editorKeyCode(OIS::KeyCode key);
