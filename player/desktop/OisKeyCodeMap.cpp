/*
 * Maps OIS key codes to the editor key codes stored in the settings' key bindings: printable keys
 * to their upper-case character, and the other keys to numbers from 0x01000000 up. editorKeyCode
 * searches this table linearly.
 */
#include "desktop/OisKeyCodeMap.h"

#include <algorithm>

using namespace OIS;

// The size must match the entries (79): more entries fail to compile, and fewer leave zeroed pairs
// at the end that a lookup could match. Arrows 0x01000012 to 0x01000015 are 16777234 to 16777237,
// the range the settings' key accessors document.
const std::array<VqKeyCodePair, 79> oisKeyCodeMap{{
    // digits and letters: their character
    {KC_1, '1'}, {KC_2, '2'}, {KC_3, '3'}, {KC_4, '4'}, {KC_5, '5'},
    {KC_6, '6'}, {KC_7, '7'}, {KC_8, '8'}, {KC_9, '9'}, {KC_0, '0'},
    {KC_A, 'A'}, {KC_B, 'B'}, {KC_C, 'C'}, {KC_D, 'D'}, {KC_E, 'E'}, {KC_F, 'F'},
    {KC_G, 'G'}, {KC_H, 'H'}, {KC_I, 'I'}, {KC_J, 'J'}, {KC_K, 'K'}, {KC_L, 'L'},
    {KC_M, 'M'}, {KC_N, 'N'}, {KC_O, 'O'}, {KC_P, 'P'}, {KC_Q, 'Q'}, {KC_R, 'R'},
    {KC_S, 'S'}, {KC_T, 'T'}, {KC_U, 'U'}, {KC_V, 'V'}, {KC_W, 'W'}, {KC_X, 'X'},
    {KC_Y, 'Y'}, {KC_Z, 'Z'},
    // punctuation of the main block
    {KC_GRAVE, '`'}, {KC_MINUS, '-'}, {KC_EQUALS, '='}, {KC_LBRACKET, '['},
    {KC_RBRACKET, ']'}, {KC_BACKSLASH, '\\'}, {KC_SEMICOLON, ';'}, {KC_APOSTROPHE, '\''},
    {KC_COMMA, ','}, {KC_PERIOD, '.'}, {KC_SLASH, '/'}, {KC_SPACE, ' '},
    // numeric keypad: its operators read as the main block's; only its Enter is Enter
    {KC_DIVIDE, '/'}, {KC_MULTIPLY, '*'}, {KC_SUBTRACT, '-'}, {KC_ADD, '+'},
    {KC_NUMPADENTER, 0x01000005},
    // arrows and Escape
    {KC_LEFT, 0x01000012}, {KC_UP, 0x01000013}, {KC_RIGHT, 0x01000014}, {KC_DOWN, 0x01000015},
    {KC_ESCAPE, 0x01000000},
    // function keys
    {KC_F1, 0x01000030}, {KC_F2, 0x01000031}, {KC_F3, 0x01000032}, {KC_F4, 0x01000033},
    {KC_F5, 0x01000034}, {KC_F6, 0x01000035}, {KC_F7, 0x01000036}, {KC_F8, 0x01000037},
    {KC_F9, 0x01000038}, {KC_F10, 0x01000039}, {KC_F11, 0x0100003A}, {KC_F12, 0x0100003B},
    // editing keys and the left-hand modifiers
    {KC_HOME, 0x01000010}, {KC_END, 0x01000011}, {KC_INSERT, 0x01000006},
    {KC_DELETE, 0x01000007}, {KC_TAB, 0x01000001}, {KC_CAPITAL, 0x01000024},
    {KC_LSHIFT, 0x01000020}, {KC_LCONTROL, 0x01000021}, {KC_LMENU, 0x01000023},
}};

std::optional<int> editorKeyCode(OIS::KeyCode key)
{
    // The first match wins; keys absent from the table, such as the right-hand modifiers or the
    // main Enter (KC_RETURN), give nothing.
    const auto found = std::find_if(oisKeyCodeMap.begin(), oisKeyCodeMap.end(),
                                    [key](const VqKeyCodePair& pair) { return pair.oisKey == key; });
    if (found == oisKeyCodeMap.end()) {
        return std::nullopt;
    }
    return found->editorKey;
}
