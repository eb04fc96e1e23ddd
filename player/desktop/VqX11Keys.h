// VqX11Keys: what the window system says of a key: the character it types, the name the
// key log gives it (its X keysym name in the current layout: "j", "Right", "KP_Enter")
// and which keys are held down at this moment. Keys are OIS key codes (sdlScanCodeMap).
#pragma once

#include <ois/OISKeyboard.h>

#include <string>
#include <vector>

struct SDL_Window;

// The character a key with SDL key code `keyCode` types (Unicode), 0 when it types none
// (arrows, Return, Escape, the keypad's keys).
unsigned int typedCharacter(int keyCode);
// The key's name in the current layout; "Unknown" for a key sdlScanCodeMap lacks.
std::string keyName(OIS::KeyCode key);
// The keys of sdlScanCodeMap the X server reports held down now, asked on `window`'s
// connection; none when the window is not an X11 window.
std::vector<OIS::KeyCode> keysHeldOn(SDL_Window* window);
