/*
 * Checks the key table that turns OIS key codes into the editor's codes. editorKeyCode must give
 * each listed key its paired code and give nullopt for keys that have no row, including
 * KC_UNASSIGNED. The table oisKeyCodeMap itself must hold each OIS key once, and each letter and
 * digit must appear exactly once as an editor code.
 */
#include "desktop/OisKeyCodeMap.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace {

// One expectation: an OIS key and the editor code editorKeyCode must return for it, or nullopt
// when the key has no row.
struct KeyCase {
    OIS::KeyCode key;
    std::optional<int> editorKey;
};

TEST(OisKeyCodeMapTest, TranslatesTheTableAndNothingElse)
{
    // Letters come out as their capitals, so KC_J gives 'J'.
    const KeyCase cases[] = {
        {OIS::KC_1, '1'}, {OIS::KC_0, '0'}, {OIS::KC_A, 'A'}, {OIS::KC_Z, 'Z'}, {OIS::KC_J, 'J'},
        {OIS::KC_GRAVE, 0x60}, {OIS::KC_BACKSLASH, 0x5C}, {OIS::KC_APOSTROPHE, 0x27},
        {OIS::KC_COMMA, 0x2C}, {OIS::KC_PERIOD, 0x2E}, {OIS::KC_SPACE, 0x20},
        {OIS::KC_DIVIDE, 0x2F}, {OIS::KC_MULTIPLY, 0x2A}, {OIS::KC_SUBTRACT, 0x2D}, {OIS::KC_ADD, 0x2B},
        {OIS::KC_NUMPADENTER, 0x01000005}, {OIS::KC_ESCAPE, 0x01000000},
        {OIS::KC_LEFT, 0x01000012}, {OIS::KC_UP, 0x01000013}, {OIS::KC_RIGHT, 0x01000014},
        {OIS::KC_DOWN, 0x01000015}, {OIS::KC_F1, 0x01000030}, {OIS::KC_F10, 0x01000039},
        {OIS::KC_F11, 0x0100003A}, {OIS::KC_F12, 0x0100003B}, {OIS::KC_CAPITAL, 0x01000024},
        {OIS::KC_TAB, 0x01000001}, {OIS::KC_LMENU, 0x01000023},
        // Keys without an editor code: the main Return (only the keypad's is Enter), the
        // right-hand modifiers, paging, keypad digits and the unassigned code.
        {OIS::KC_RETURN, std::nullopt}, {OIS::KC_BACK, std::nullopt}, {OIS::KC_RSHIFT, std::nullopt},
        {OIS::KC_RCONTROL, std::nullopt}, {OIS::KC_RMENU, std::nullopt}, {OIS::KC_PGUP, std::nullopt},
        {OIS::KC_NUMPAD5, std::nullopt}, {OIS::KC_DECIMAL, std::nullopt}, {OIS::KC_UNASSIGNED, std::nullopt},
    };
    for (const KeyCase& keyCase : cases) {
        // All rows share this one EXPECT, so the streamed key number names the row that failed.
        EXPECT_EQ(editorKeyCode(keyCase.key), keyCase.editorKey) << "OIS key " << keyCase.key;
    }
}

TEST(OisKeyCodeMapTest, EveryLetterDigitAndKeyAppearsOnce)
{
    std::set<OIS::KeyCode> oisKeys;
    std::map<int, int> editorKeyCounts;
    for (const VqKeyCodePair& pair : oisKeyCodeMap) {
        // insert's second is false on a repeat, so a doubled OIS key fails here; editor codes are
        // only counted, because they are allowed to repeat.
        EXPECT_TRUE(oisKeys.insert(pair.oisKey).second) << "OIS key " << pair.oisKey << " twice";
        ++editorKeyCounts[pair.editorKey];
    }
    // operator[] yields 0 for a letter that never appeared, so a missing letter fails here just as
    // a doubled one does.
    for (int character = 'A'; character <= 'Z'; ++character) {
        EXPECT_EQ(editorKeyCounts[character], 1) << static_cast<char>(character);
    }
    for (int character = '0'; character <= '9'; ++character) {
        EXPECT_EQ(editorKeyCounts[character], 1) << static_cast<char>(character);
    }
}

} // namespace
