#include "desktop/VqX11Keys.h"

#include "desktop/SdlScanCodeMap.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// Keysyms of Unicode characters outside Latin-1 are the code point plus this.
constexpr unsigned long kUnicodeKeySym = 0x01000000;

bool isLatin1Character(unsigned long code)
{
    return (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff);
}

unsigned long keySymOfCharacter(unsigned int character)
{
    return isLatin1Character(character) ? character : kUnicodeKeySym | character;
}

// The character a keysym types, 0 for keys that type none.
unsigned int characterOfKeySym(unsigned long keySym)
{
    if (isLatin1Character(keySym)) {
        return static_cast<unsigned int>(keySym);
    }
    if ((keySym & 0xff000000) == kUnicodeKeySym) {
        return static_cast<unsigned int>(keySym & 0x00ffffff);
    }
    return 0;
}

// The key that types `keySym`: a character is found where the layout puts it, a key
// that types none by its keysym.
OIS::KeyCode keyOfKeySym(unsigned long keySym)
{
    if (const unsigned int character = characterOfKeySym(keySym)) {
        const OIS::KeyCode key = oisKeyCode(SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(character)));
        if (key != OIS::KC_UNASSIGNED) {
            return key;
        }
    }
    const VqScanCodeKey* row = scanCodeKeyWithKeySym(keySym);
    return row != nullptr ? row->oisKey : OIS::KC_UNASSIGNED;
}

// The first two levels cover both faces of the keypad (KP_End, then KP_1).
OIS::KeyCode keyOfKeyCode(Display* display, KeyCode keyCode)
{
    for (unsigned int level = 0; level < 2; ++level) {
        const OIS::KeyCode key = keyOfKeySym(XkbKeycodeToKeysym(display, keyCode, 0, level));
        if (key != OIS::KC_UNASSIGNED) {
            return key;
        }
    }
    return OIS::KC_UNASSIGNED;
}

} // namespace

unsigned int typedCharacter(int keyCode)
{
    const bool typesNone = (keyCode & SDLK_SCANCODE_MASK) != 0 || keyCode < 0x20 || keyCode == SDLK_DELETE;
    return typesNone ? 0 : static_cast<unsigned int>(keyCode);
}

std::string keyName(OIS::KeyCode key)
{
    const VqScanCodeKey* row = scanCodeKeyOf(key);
    if (row == nullptr) {
        return "Unknown";
    }
    const unsigned int character = typedCharacter(SDL_GetKeyFromScancode(row->scanCode));
    const char* name = XKeysymToString(character != 0 ? keySymOfCharacter(character) : row->keySym);
    return name != nullptr ? name : "Unknown";
}

std::vector<OIS::KeyCode> keysHeldOn(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    Display* display = info.info.x11.display;
    char keyMap[32] = {};
    XQueryKeymap(display, keyMap);
    std::vector<OIS::KeyCode> held;
    for (int keyCode = 8; keyCode < 256; ++keyCode) {
        if ((keyMap[keyCode / 8] & (1 << (keyCode % 8))) == 0) {
            continue;
        }
        if (const OIS::KeyCode key = keyOfKeyCode(display, static_cast<KeyCode>(keyCode)); key != OIS::KC_UNASSIGNED) {
            held.push_back(key);
        }
    }
    return held;
}
