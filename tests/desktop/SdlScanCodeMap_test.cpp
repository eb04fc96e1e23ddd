// The physical keys of the window, as SDL reports them, through the OIS key code to the
// editor's code the game matches bindings and buttons with.
#include "desktop/SdlScanCodeMap.h"

#include "desktop/OisKeyCodeMap.h"

#include <SDL_keyboard.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace {

// A physical key as an int scan code, so the loops below can add offsets to it, with the editor
// code it must end at.
struct PhysicalKey {
    int scanCode;
    std::optional<int> editorKey;
};

// Every key of the editor's key table, by where it sits on the keyboard.
std::vector<PhysicalKey> keysOfTheEditorTable()
{
    // Keys outside the runs below. Keypad divide and minus end at the same editor codes as slash
    // and minus (0x2F, 0x2D), each through its own OIS key.
    std::vector<PhysicalKey> keys = {
        {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_GRAVE, 0x60}, {SDL_SCANCODE_MINUS, 0x2D}, {SDL_SCANCODE_EQUALS, 0x3D},
        {SDL_SCANCODE_LEFTBRACKET, 0x5B}, {SDL_SCANCODE_RIGHTBRACKET, 0x5D}, {SDL_SCANCODE_BACKSLASH, 0x5C},
        {SDL_SCANCODE_SEMICOLON, 0x3B}, {SDL_SCANCODE_APOSTROPHE, 0x27}, {SDL_SCANCODE_COMMA, 0x2C},
        {SDL_SCANCODE_PERIOD, 0x2E}, {SDL_SCANCODE_SLASH, 0x2F}, {SDL_SCANCODE_SPACE, 0x20},
        {SDL_SCANCODE_KP_DIVIDE, 0x2F}, {SDL_SCANCODE_KP_MULTIPLY, 0x2A}, {SDL_SCANCODE_KP_MINUS, 0x2D},
        {SDL_SCANCODE_KP_PLUS, 0x2B}, {SDL_SCANCODE_KP_ENTER, 0x01000005},
        {SDL_SCANCODE_LEFT, 0x01000012}, {SDL_SCANCODE_UP, 0x01000013}, {SDL_SCANCODE_RIGHT, 0x01000014},
        {SDL_SCANCODE_DOWN, 0x01000015}, {SDL_SCANCODE_ESCAPE, 0x01000000},
        {SDL_SCANCODE_HOME, 0x01000010}, {SDL_SCANCODE_END, 0x01000011}, {SDL_SCANCODE_INSERT, 0x01000006},
        {SDL_SCANCODE_DELETE, 0x01000007}, {SDL_SCANCODE_TAB, 0x01000001}, {SDL_SCANCODE_CAPSLOCK, 0x01000024},
        {SDL_SCANCODE_LSHIFT, 0x01000020}, {SDL_SCANCODE_LCTRL, 0x01000021}, {SDL_SCANCODE_LALT, 0x01000023},
    };
    // These runs rely on SDL numbering A to Z, 1 to 9 and F1 to F12 contiguously. SDL_SCANCODE_0
    // comes after 9, so it is listed apart. Example: for i = 11 the code is F12 and 0x01000030 +
    // 11 = 0x0100003B.
    for (int i = 0; i < 26; ++i) {
        keys.push_back({SDL_SCANCODE_A + i, 'A' + i});
    }
    for (int i = 0; i < 9; ++i) {
        keys.push_back({SDL_SCANCODE_1 + i, '1' + i});
    }
    for (int i = 0; i < 12; ++i) {
        keys.push_back({SDL_SCANCODE_F1 + i, 0x01000030 + i});
    }
    return keys;
}

TEST(SdlScanCodeMapTest, EveryKeyOfTheEditorTableReachesItsEditorCode)
{
    const std::vector<PhysicalKey> keys = keysOfTheEditorTable();
    // Collects the distinct OIS keys the scan codes land on. Since the table holds each OIS key
    // once, an equal count means every row of oisKeyCodeMap was reached from a key of its own.
    std::set<OIS::KeyCode> reached;
    for (const PhysicalKey& key : keys) {
        const OIS::KeyCode oisKey = oisKeyCode(key.scanCode);
        EXPECT_EQ(editorKeyCode(oisKey), key.editorKey) << SDL_GetScancodeName(static_cast<SDL_Scancode>(key.scanCode));
        reached.insert(oisKey);
    }
    EXPECT_EQ(reached.size(), oisKeyCodeMap.size()) << "each key of the editor's table from its own key";
}

TEST(SdlScanCodeMapTest, OtherKeysKeepTheirOwnCodeButHaveNoEditorCode)
{
    struct Case {
        int scanCode;
        OIS::KeyCode oisKey;
    };
    // Each case is also checked for having no editor code. The first rows are keys that keep an
    // OIS code but have no row in the editor table. The last rows are out-of-range input
    // (SDL_NUM_SCANCODES and -1), which the test expects to give KC_UNASSIGNED.
    const Case cases[] = {
        {SDL_SCANCODE_RETURN, OIS::KC_RETURN},     {SDL_SCANCODE_BACKSPACE, OIS::KC_BACK},
        {SDL_SCANCODE_RSHIFT, OIS::KC_RSHIFT},     {SDL_SCANCODE_RCTRL, OIS::KC_RCONTROL},
        {SDL_SCANCODE_RALT, OIS::KC_RMENU},        {SDL_SCANCODE_PAGEUP, OIS::KC_PGUP},
        {SDL_SCANCODE_KP_5, OIS::KC_NUMPAD5},      {SDL_SCANCODE_KP_PERIOD, OIS::KC_DECIMAL},
        // Keys the table lacks, and codes no key has.
        {SDL_SCANCODE_AC_BACK, OIS::KC_UNASSIGNED}, {SDL_SCANCODE_UNKNOWN, OIS::KC_UNASSIGNED},
        {SDL_NUM_SCANCODES, OIS::KC_UNASSIGNED},    {-1, OIS::KC_UNASSIGNED},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scanCode);
        EXPECT_EQ(oisKeyCode(test.scanCode), test.oisKey);
        EXPECT_EQ(editorKeyCode(test.oisKey), std::nullopt);
    }
}

TEST(SdlScanCodeMapTest, EachKeyIsInTheTableOnce)
{
    std::set<int> scanCodes;
    std::set<OIS::KeyCode> oisKeys;
    // Rows may not use SDL_SCANCODE_UNKNOWN or KC_UNASSIGNED, the values that stand for no key.
    // Neither column may repeat, so the table maps one to one in both directions.
    for (const VqScanCodeKey& row : sdlScanCodeMap) {
        EXPECT_NE(row.scanCode, SDL_SCANCODE_UNKNOWN);
        EXPECT_NE(row.oisKey, OIS::KC_UNASSIGNED);
        EXPECT_TRUE(scanCodes.insert(row.scanCode).second) << SDL_GetScancodeName(row.scanCode) << " twice";
        EXPECT_TRUE(oisKeys.insert(row.oisKey).second) << "OIS key " << row.oisKey << " twice";
    }
}

} // namespace
