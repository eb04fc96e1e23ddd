/*
 * Table-driven tests of how the shared screens controller moves between worlds and menus along the
 * screen graph's links. Each case runs a lambda of moves on the singleton. placeAfter then takes a
 * snapshot of the current world name, the menu history and the cursor, adds the last move's
 * answer, and compares the result to an expected Place. Every row starts over with
 * resetProcessState and a hand-run SetUp, because the controller is a singleton and would
 * otherwise carry one row's world and history into the next. Further tests check that broken links
 * change nothing, that setScreens works from every cursor position, and where screens are read
 * from while no scene is held.
 */
#include "ScreenGraphTestSupport.h"

#include "../services/InputControllerTestSupport.h"

#include "screens/VqPScreenScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace screens_test;

namespace {

using Strings = std::vector<std::string>;

// Where the controller stands after a sequence of moves, and what the last move answered.
struct Place {
    // The last move's answer, with bools stored as 0 and 1; where only the fields matter, callers
    // pass 0.
    int result;
    std::string world;
    Strings history;
    // Index into history; when it equals the history's size it is at the end, as with an empty
    // history and cursor 0.
    std::size_t cursor;

    // The defaulted comparison covers all four fields, so EXPECT_EQ fails on a change to any one
    // of them.
    bool operator==(const Place&) const = default;
};

// Lets gtest print a Place readably when an expectation fails.
std::ostream& operator<<(std::ostream& out, const Place& place)
{
    out << "result " << place.result << ", world '" << place.world << "', history [";
    for (const std::string& entry : place.history) {
        out << ' ' << entry;
    }
    return out << " ], cursor " << place.cursor;
}

// The controller keeps no record of a move's answer, so the caller passes the result in and only
// the other three fields are read from the singleton.
Place placeAfter(int result)
{
    const VqPScreensController& screens = *VqPScreensController::sharedInstance();
    // Place holds history by value, so later moves cannot change a snapshot already taken.
    return {result, screens.currentScreenName(), screens.history(), screens.historyCursor()};
}

struct NavigationCase {
    const char* name;
    // The moves; answers the last one's result (bools as 0 and 1).
    std::function<int(VqPScreensController&)> moves;
    Place expected;
};

class NavigationTest : public ScreenGraphTest {};

TEST_F(NavigationTest, MovesChangeWorldHistoryAndCursorAsTheLinksSay)
{
    // From the start node this lands on the main menu with history {"Main"}; most rows use it as
    // their first move.
    const auto start = [](VqPScreensController& s) { return s.openScene("Load", false); };
    // Returns nothing, so it serves only as the first step of a longer lambda.
    const auto inWorld1 = [](VqPScreensController& s) { s.setCurrentScreen("World1"); };
    const NavigationCase cases[] = {
        {"the start node's Load is no world link", [](auto& s) { return s.openScreen("Load", true, 0); },
         {0, "", {"VqPScreenStart"}, 0}},
        {"the start node's Load leads to the main menu and the start screen is forgotten", start,
         {1, "", {"Main"}, 0}},
        {"so there is no going back to it",
         [&](auto& s) {
             // The start screen was dropped from the history, so there is nothing to pop and the
             // answer is 0.
             start(s);
             return s.popHistory();
         },
         {0, "", {"Main"}, 0}},
        {"a menu's own Load is no link",
         [&](auto& s) {
             start(s);
             return s.openScene("Load", false);
         },
         {0, "", {"Main"}, 0}},
        {"going back keeps the later entries",
         [&](auto& s) {
             // History is {Main, Shop, Options} with the cursor on 2; popping moves the cursor to
             // 1 and keeps Options.
             start(s);
             s.openScene("Shop", false);
             s.openScene("Options", false);
             return s.popHistory();
         },
         {1, "", {"Main", "Shop", "Options"}, 1}},
        {"a new menu after going back drops the forward history",
         [&](auto& s) {
             // After the pop the cursor is on Shop (1); opening Help replaces Options at index 2.
             start(s);
             s.openScene("Shop", false);
             s.openScene("Options", false);
             s.popHistory();
             return s.openScene("Help", false);
         },
         {1, "", {"Main", "Shop", "Help"}, 2}},
        {"a world with a UI link has its menu as the only history",
         [&](auto& s) {
             // Play leads to World1, and its UI link makes Hud the whole history.
             start(s);
             return s.openScreen("Play", true, 0);
         },
         {1, "World1", {"Hud"}, 0}},
        {"a world without one leaves the cursor at the end",
         [&](auto& s) {
             // Plain leads to World2, which has no UI link, so the history is empty and cursor 0
             // is its end.
             start(s);
             return s.openScreen("Plain", true, 0);
         },
         {1, "World2", {}, 0}},
        {"a world links to a world",
         [&](auto& s) {
             inWorld1(s);
             return s.openScreen("Next", false, 0);
         },
         {1, "World2", {}, 0}},
        {"a world links to a menu shown over it",
         [&](auto& s) {
             s.setCurrentScreen("World2");
             return s.openScene("Shop", true);
         },
         {1, "World2", {"Shop"}, 0}},
        {"going back over a world moves the cursor only",
         [&](auto& s) {
             // World1 starts as {Hud}. Opening Pause puts the cursor on 1, and the pop moves it
             // back to 0 while Pause stays in the history.
             inWorld1(s);
             s.openScene("Pause", false);
             return s.popHistory();
         },
         {1, "World1", {"Hud", "Pause"}, 0}},
        {"back to the world's own menu",
         [&](auto& s) {
             // Unlike popHistory, returnToWorldUi removes Pause and leaves only Hud.
             inWorld1(s);
             s.openScene("Pause", false);
             return s.returnToWorldUi();
         },
         {1, "World1", {"Hud"}, 0}},
        {"a world without a UI link keeps its history on the way back",
         [&](auto& s) {
             // World2 has no UI link, so there is no menu to return to: the answer is 0 and Shop
             // stays.
             s.setCurrentScreen("World2");
             s.openScene("Shop", true);
             return s.returnToWorldUi();
         },
         {0, "World2", {"Shop"}, 0}},
        {"setScreens: the same place changes nothing",
         [&](auto& s) {
             inWorld1(s);
             // setScreens answers an int; 0 marks a call that changed nothing.
             return s.setScreens("World1", "Hud", 0);
         },
         {0, "World1", {"Hud"}, 0}},
        {"setScreens: the cursor already on the world's UI menu changes nothing",
         [&](auto& s) {
             inWorld1(s);
             return s.setScreens("World1", "", 0);
         },
         {0, "World1", {"Hud"}, 0}},
        {"setScreens: no world and no menu changes nothing",
         [&](auto& s) {
             inWorld1(s);
             return s.setScreens("", "", 0);
         },
         {0, "World1", {"Hud"}, 0}},
        {"setScreens: leaving a world for a menu starts a new history",
         [&](auto& s) {
             // Naming no world leaves World1, and the Hud and Pause history is replaced by a fresh
             // {Main}.
             inWorld1(s);
             s.openScene("Pause", false);
             return s.setScreens("", "Main", 0);
         },
         {1, "", {"Main"}, 0}},
        {"setScreens: a menu named from menus is appended",
         [&](auto& s) {
             // The cursor is back on Main (0), yet Help is appended after Shop rather than
             // replacing it, unlike the openScene row above.
             start(s);
             s.openScene("Shop", false);
             s.popHistory();
             return s.setScreens("", "Help", 0);
         },
         {1, "", {"Main", "Shop", "Help"}, 2}},
        {"setScreens: another world without a menu and without a UI link empties the history",
         [&](auto& s) {
             // World2 has no UI link and no menu is named, so Hud and Pause are both dropped.
             inWorld1(s);
             s.openScene("Pause", false);
             return s.setScreens("World2", "", 0);
         },
         {1, "World2", {}, 0}},
        {"setScreens: another world without a menu shows its UI menu",
         [&](auto& s) {
             // World1's UI link supplies Hud when no menu is named.
             s.setCurrentScreen("World2");
             return s.setScreens("World1", "", 0);
         },
         {1, "World1", {"Hud"}, 0}},
        {"setScreens: another world with a menu",
         [&](auto& s) {
             inWorld1(s);
             return s.setScreens("World2", "Shop", 0);
         },
         {1, "World2", {"Shop"}, 0}},
    };
    // TEST_F runs SetUp only once, so every row resets the process state and calls SetUp again
    // before its moves.
    for (const NavigationCase& row : cases) {
        SCOPED_TRACE(row.name);
        resetProcessState();
        SetUp();
        EXPECT_EQ(placeAfter(row.moves(screens())), row.expected);
    }
}

// Links that lead nowhere usable answer false and leave every field as it was.
TEST_F(NavigationTest, BrokenLinksChangeNothing)
{
    // Each move returns bool here; a broken link must answer false.
    struct BrokenCase {
        const char* name;
        std::function<bool(VqPScreensController&)> move;
    };
    const BrokenCase cases[] = {
        {"a link name the node lacks", [](auto& s) { return s.openScene("Missing", false); }},
        {"an unconnected link", [](auto& s) { return s.openScene("Unlinked", false); }},
        {"a menu link to a node without a screen", [](auto& s) { return s.openScene("Empty", false); }},
        {"a world link to a node without a screen", [](auto& s) { return s.openScreen("Empty", true, 0); }},
        {"a world link to a world node showing a menu", [](auto& s) { return s.openScreen("Fake", true, 0); }},
        {"a menu link to a world", [](auto& s) { return s.openScene("Play", false); }},
        {"a world link to a menu", [](auto& s) { return s.openScreen("Shop", true, 0); }},
        {"a world's link asked from the menu", [](auto& s) { return s.openScene("Shop", true); }},
    };
    for (const BrokenCase& row : cases) {
        SCOPED_TRACE(row.name);
        resetProcessState();
        SetUp();
        // Every row starts on the main menu. The snapshot passes 0 as its result on both sides so
        // that only the fields are compared.
        screens().openScene("Load", false);
        const Place before = placeAfter(0);
        EXPECT_FALSE(row.move(screens()));
        EXPECT_EQ(placeAfter(0), before);
    }
}

// setScreens with the current world: every cursor position, with and without a menu
// named, with and without the world's "UI" link. A cursor at the end reads as no menu
// and has nothing after it to erase. No scene is ever built here, so a change answers 1.
TEST_F(NavigationTest, SetScreensInTheCurrentWorldFromEveryCursor)
{
    // The order of the values is used below: the number of pops is kLast minus the cursor, so
    // kFirst (1) pops twice, kMiddle once and kLast not at all.
    enum Cursor { kEnd, kFirst, kMiddle, kLast };
    struct CursorCase {
        Cursor cursor;
        const char* menu;
        bool uiLink;
        Place expected;
    };
    const CursorCase cases[] = {
        {kEnd, "", false, {0, "World2", {}, 0}},
        {kEnd, "", true, {0, "World2", {}, 0}},
        {kEnd, "M", false, {1, "World2", {"M"}, 0}},
        {kEnd, "M", true, {1, "World2", {"M"}, 0}},
        {kFirst, "", false, {1, "World2", {}, 0}},
        {kFirst, "", true, {1, "World2", {"A", "Hud"}, 1}},
        {kFirst, "M", false, {1, "World2", {"A", "M"}, 1}},
        {kFirst, "M", true, {1, "World2", {"A", "M"}, 1}},
        {kMiddle, "", false, {1, "World2", {}, 0}},
        {kMiddle, "", true, {1, "World2", {"A", "B", "Hud"}, 2}},
        {kMiddle, "M", false, {1, "World2", {"A", "B", "M"}, 2}},
        {kMiddle, "M", true, {1, "World2", {"A", "B", "M"}, 2}},
        {kLast, "", false, {1, "World2", {}, 0}},
        {kLast, "", true, {1, "World2", {"A", "B", "C", "Hud"}, 3}},
        {kLast, "M", false, {1, "World2", {"A", "B", "C", "M"}, 3}},
        {kLast, "M", true, {1, "World2", {"A", "B", "C", "M"}, 3}},
    };
    for (const CursorCase& row : cases) {
        // The cursor prints as its enum number.
        SCOPED_TRACE(testing::Message() << "cursor " << row.cursor << ", menu '" << row.menu << "', UI link "
                                        << row.uiLink);
        resetProcessState();
        SetUp();
        screens().setCurrentScreen("World2");
        if (row.cursor != kEnd) {
            for (const char* menu : {"A", "B", "C"}) {
                // Each call appends one menu while staying in World2, giving {A, B, C} with the
                // cursor on C (2).
                screens().setScreens("World2", menu, 0);
            }
            for (int back = row.cursor; back < kLast; ++back) {
                screens().popHistory();
            }
        }
        // The UI link is added only after the history is built, so the build-up is the same in
        // every row.
        if (row.uiLink) {
            linkWorld2ToHud();
        }
        // Example: with kFirst, no menu and a UI link, the cursor is on A, B and C are erased, Hud
        // is appended and the cursor becomes 1. Without the link the history is emptied instead.
        EXPECT_EQ(placeAfter(screens().setScreens("World2", row.menu, 0)), row.expected);
    }
}

// No scene is held yet, so the screens are those of the running scene.
TEST_F(NavigationTest, ScreensAreReadFromTheRunningSceneWhileNoneIsHeld)
{
    using input_test::runScreen;
    auto* menu = input_test::StandInScreen::create();
    runScreen(menu);
    EXPECT_EQ(screens().currentScreen(), nullptr) << "no world is current";
    EXPECT_EQ(screens().currentScreenScene(), menu);

    // Once a world is current, the running scene counts as its screen, and a plain scene has no
    // menu to report.
    screens().setCurrentScreen("World2");
    EXPECT_EQ(screens().currentScreen(), menu);
    EXPECT_EQ(screens().currentScreenScene(), nullptr) << "a world without a field overlay shows no menu";

    // A real field scene run directly is reported as the world screen with no overlay menu.
    VqPScreenScene* field = VqPScreenScene::create();
    ASSERT_NE(field, nullptr);
    runScreen(field);
    EXPECT_EQ(screens().currentScreen(), field);
    EXPECT_EQ(screens().currentScreenScene(), nullptr) << "the field has no overlay";
}

TEST_F(NavigationTest, NoPositionGivesNoScene)
{
    // An empty name means no world, and with no history either there is no scene to build.
    screens().setCurrentScreen("");
    EXPECT_EQ(screens().currentScene(), nullptr);
}

} // namespace
