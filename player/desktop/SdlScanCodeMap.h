// sdlScanCodeMap: the window's keys, as SDL reports them (scan codes, the key's place on
// the keyboard whatever the layout), to OIS key codes (the PC keyboard's scan codes), the
// numbering oisKeyCodeMap and the key log use. Each row also holds the X keysym that
// names the key when it types no character. A key the table lacks is KC_UNASSIGNED,
// which has no editor code.
#pragma once

#include <SDL_scancode.h>
#include <ois/OISKeyboard.h>

#include <array>

struct VqScanCodeKey {
    SDL_Scancode scanCode;
    OIS::KeyCode oisKey;
    // The keysym of the key on a US keyboard, e.g. XK_Right, XK_KP_Enter.
    unsigned long keySym;
};

extern const std::array<VqScanCodeKey, 119> sdlScanCodeMap;

// The OIS code of the key at `scanCode`; KC_UNASSIGNED for a key the table lacks.
OIS::KeyCode oisKeyCode(int scanCode);
// The row of `key`, or null.
const VqScanCodeKey* scanCodeKeyOf(OIS::KeyCode key);
// The row whose key on a US keyboard has the keysym `keySym`, or null.
const VqScanCodeKey* scanCodeKeyWithKeySym(unsigned long keySym);
