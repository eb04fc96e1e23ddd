// What the key log shows of a key: its X name and the character it types.
#include "desktop/VqX11Keys.h"

#include <SDL_keycode.h>

#include <gtest/gtest.h>

namespace {

TEST(X11KeysTest, TheLogNamesKeysAsXDoes)
{
    struct Case {
        OIS::KeyCode key;
        const char* name;
    };
    // Letters and named punctuation are lower case, as in j and comma. Keypad keys take the KP_
    // prefix, the right shift is Shift_R, and KC_UNASSIGNED is "Unknown".
    const Case cases[] = {
        {OIS::KC_RIGHT, "Right"},       {OIS::KC_J, "j"},           {OIS::KC_NUMPADENTER, "KP_Enter"},
        {OIS::KC_RETURN, "Return"},     {OIS::KC_ESCAPE, "Escape"}, {OIS::KC_SPACE, "space"},
        {OIS::KC_COMMA, "comma"},       {OIS::KC_RSHIFT, "Shift_R"}, {OIS::KC_NUMPAD5, "KP_5"},
        {OIS::KC_UNASSIGNED, "Unknown"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(keyName(test.key), test.name) << "OIS key " << test.key;
    }
}

TEST(X11KeysTest, OnlyKeysThatTypeACharacterCarryOne)
{
    struct Case {
        int keyCode;
        unsigned int character;
    };
    // typedCharacter takes an SDL keycode. A printable key gives its code point, including 0xe9
    // beyond ASCII. Return, Tab, Backspace and Delete give 0 although their SDL keycodes are ASCII
    // control values, and so do keys outside the character range such as Right and KP_Enter.
    const Case cases[] = {
        {SDLK_j, 'j'},       {SDLK_SPACE, ' '},    {SDLK_COMMA, ','},    {0xe9, 0xe9}, // é on a French layout
        {SDLK_RIGHT, 0},     {SDLK_KP_ENTER, 0},   {SDLK_RETURN, 0},     {SDLK_ESCAPE, 0},
        {SDLK_BACKSPACE, 0}, {SDLK_TAB, 0},        {SDLK_DELETE, 0},     {SDLK_UNKNOWN, 0},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(typedCharacter(test.keyCode), test.character) << "key code " << test.keyCode;
    }
}

} // namespace
