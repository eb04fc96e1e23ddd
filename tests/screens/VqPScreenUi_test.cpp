// Menu screens of a game written by the package writer and loaded as the player loads
// it: a start node whose "Load" leads to the main menu, a main menu linked to a shop.
// Buttons follow links by name, back returns, a press that leads nowhere leaves the menu
// usable, the window-mode buttons swap and post the switch, the unlock button buys what
// the coins afford, the reset button empties the progress, and the loading screen starts
// no music.
#include "../model/loading/LoadingTestSupport.h"
#include "ScreenTestSupport.h"

#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreenUi.h"
#include "screens/VqPScreensController.h"
#include "services/VqLoadingMark.h"
#include "services/VqLockStates.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"
#include "services/VqSound.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/screens/VqModelScreen.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace screen_test {
namespace {

using loading_test::LoadingTest;

// Builds one button's entry in the game's text. For example, button(121, "Back", "kBackButton")
// gives {"id": 121, "attributes": {"Name": "Back", "Action": {"type": "string", "value":
// "kBackButton"}}}. Name and action go into the text as they stand, so callers pass plain words.
std::string button(int id, const std::string& name, const std::string& action = "")
{
    return R"({"id": )" + std::to_string(id) + R"(, "attributes": {"Name": ")" + name + R"(", "Action": {"type": "string", "value": ")" + action +
           R"("}}})";
}

// Start node 130 holds the loading screen 100 and follows "Load" to node 131. That node holds the
// main screen 110 and follows "Shop" to node 132, which holds the shop screen 120. The link name
// "Shop" matches the main menu's button named "Shop", while "Nowhere" matches no link. The loading
// and main screens both reference sound 150 as their music, and the two characters cost 50 and 500
// coins.
std::string menuGame()
{
    return R"({"models": {
      "VqModelGeneralSettings": [{"id": 1, "attributes": {
          "User ID": "menu-test", "Application Name": "Menu Test",
          "Last ID": {"type": "uint", "value": 1000}}}],
      "VqModelSound": [{"id": 150}],
      "VqModelScreen": [
        {"id": 100, "attributes": {"Name": "Loading", "Key": {"type": "string", "value": "VqPScreenStart"}},
         "children": [101], "references": {"Music": 150}},
        {"id": 110, "file": 1, "attributes": {"Name": "Main", "Key": {"type": "string", "value": "Main"},
                                              "Close Animation Frames": {"type": "int", "value": 6}},
         "children": [111, 112, 113, 114, 115, 116], "references": {"Music": 150}},
        {"id": 120, "file": 1, "attributes": {"Name": "Shop", "Key": {"type": "string", "value": "Shop"}},
         "children": [121]}],
      "VqModelObjectLoadingBar": [{"id": 101, "attributes": {"Name": "Bar"}}],
      "VqModelObjectButton": [)" +
           button(111, "Shop") + "," + button(112, "Nowhere") + "," + button(113, "Full", "kFullscreen") + "," +
           button(114, "Window", "kWindowed") + "," + button(115, "Unlock", "kUnlockCharacter") + "," +
           button(116, "Reset", "kResetButton") + "," + button(121, "Back", "kBackButton") + R"(],
      "VqModelAssetCharacter": [
        {"id": 140, "attributes": {"Name": "Cheap", "Price": {"type": "float", "value": 50},
                                   "Purchase Method": {"type": "stringList", "value": "kInGameCurrency"}}},
        {"id": 141, "attributes": {"Name": "Dear", "Price": {"type": "float", "value": 500},
                                   "Purchase Method": {"type": "stringList", "value": "kInGameCurrency"}}}],
      "VqNodeUIStart": [{"id": 130, "attributes": {"Name": "Start"}, "children": [100],
                         "follows": {"Load": {"model": 131, "attribute": "Load"}}}],
      "VqNodeUI": [
        {"id": 131, "attributes": {"Name": "Main Node"}, "children": [110], "attributesCount": 4,
         "follows": {"Shop": {"model": 132, "attribute": "Load"}}},
        {"id": 132, "attributes": {"Name": "Shop Node"}, "children": [120]}]
    }})";
}

// Loads the menu game once per test through the loading fixture, so every test starts at the start
// node with loading marked finished.
class MenuTest : public LoadingTest {
protected:
    void SetUp() override
    {
        LoadingTest::SetUp();
        // The screens controller is a shared instance, so purging it first keeps state left by an
        // earlier test out of this one.
        VqPScreensController::purgeSharedInstance();
        // A fixed frame time makes runFrames advance the opening and closing timers by the same
        // amount on every run.
        CCDirector::sharedDirector()->setFixedDeltaTime(kFrameTime);
        // The folder is kept in m_game so it stays alive for the whole test; useGame points the
        // loader at it before startUp and loadAll read it.
        m_game.emplace(menuGame());
        useGame(*m_game);
        ASSERT_TRUE(startUp());
        loadAll();
        // Set only after the full load, so screens built later treat loading as done.
        vqSetLoadingFinished(true);
    }

    void TearDown() override
    {
        // The window-mode test installs a handler that captures its local vector by reference;
        // clearing it here keeps a later pollEvents from calling into that handler.
        CCEGLView::sharedOpenGLView()->setWndProc(nullptr);
        VqPScreensController::purgeSharedInstance();
        // Undone so the next fixture starts with loading unfinished.
        vqSetLoadingFinished(false);
        LoadingTest::TearDown();
    }

    // The start position after loading: the start node's "Load" leads to a menu.
    static VqPScreenUi* openMainMenu()
    {
        VqPScreensController& screens = *VqPScreensController::sharedInstance();
        // "Load" is expected not to open as a screen in the current scene; the same link then
        // opens as a new scene, whose screen is run and returned.
        EXPECT_FALSE(screens.openScreen("Load", true, 0));
        EXPECT_TRUE(screens.openScene("Load", false));
        return runScreenOf(screens.currentScene());
    }

    static VqPScreenUi* runScreenOf(CCScene* scene)
    {
        if (scene == nullptr) {
            ADD_FAILURE() << "no scene";
            return nullptr;
        }
        // One frame after running the scene lets it enter and become the running screen; the cast
        // yields null when that screen is not a menu.
        CCDirector::sharedDirector()->runWithScene(scene);
        runFrames(1);
        return dynamic_cast<VqPScreenUi*>(VqPScreen::runningScreen());
    }

    static std::string runningMenu()
    {
        const VqPScreen* screen = VqPScreen::runningScreen();
        // An empty key stands for no running screen, or for a screen without a model.
        return screen != nullptr && screen->model() ? screen->model()->key() : "";
    }

    // Clicks the button whose model is named `name`.
    static void click(VqPScreen& screen, const std::string& name)
    {
        VqPObjectButton* found = buttonNamed(screen, name);
        ASSERT_NE(found, nullptr) << name;
        found->activate();
    }

    static VqPObjectButton* buttonNamed(const VqPScreen& screen, const std::string& name)
    {
        // Takes the first model with that name in the map's order; the cast yields null when the
        // node so named is not a button.
        for (const auto& [model, node] : screen.objectsByModel()) {
            if (model->name() == name) {
                return dynamic_cast<VqPObjectButton*>(node);
            }
        }
        return nullptr;
    }

    // Well over the main menu's six closing frames, so the action that follows closing has run by
    // the time a test looks.
    static constexpr int kCloseFrames = 20;

private:
    // Held as an optional so the folder can be built in SetUp, after the base fixture's SetUp, and
    // kept for the whole test.
    std::optional<GameFolder> m_game;
};

TEST_F(MenuTest, ButtonsFollowLinksByNameAndBackReturns)
{
    VqPScreenUi* main = openMainMenu();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(runningMenu(), "Main");

    click(*main, "Shop");
    // Following a link first plays the closing animation; the menu changes only after the frames
    // below.
    EXPECT_TRUE(main->isClosing());
    runFrames(kCloseFrames);
    ASSERT_EQ(runningMenu(), "Shop");

    // The running screen is now the shop, so its "Back" button is looked up there and not on main.
    click(*VqPScreen::runningScreen(), "Back");
    runFrames(kCloseFrames);
    EXPECT_EQ(runningMenu(), "Main");
}

// Escape with no earlier menu, or a button named after no link: the closing animation
// plays, nothing changes place, and the menu takes presses again.
TEST_F(MenuTest, APressThatLeadsNowhereLeavesTheMenuIdleAndUsable)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "escape" : "button named after no link");
        // Each round purges the director and the controller and then sets the frame time again, so
        // the second round opens a fresh main menu rather than reusing the first round's.
        CCDirector::sharedDirector()->purgeDirector();
        CCDirector::sharedDirector()->setFixedDeltaTime(kFrameTime);
        VqPScreensController::purgeSharedInstance();
        VqPScreenUi* main = openMainMenu();
        ASSERT_NE(main, nullptr);

        if (escape) {
            main->keyBackClicked();
        } else {
            click(*main, "Nowhere");
        }
        EXPECT_TRUE(main->isClosing());
        runFrames(kCloseFrames);

        // Nothing changed place: the same screen still runs and is idle again, and the "Shop"
        // press below shows that it takes input.
        EXPECT_EQ(VqPScreen::runningScreen(), main);
        EXPECT_EQ(main->state(), VqPScreen::kStateIdle);
        click(*main, "Shop");
        runFrames(kCloseFrames);
        EXPECT_EQ(runningMenu(), "Shop");
    }
}

TEST_F(MenuTest, WindowModeButtonsSwapAtOnceAndPostTheSwitch)
{
    std::vector<std::pair<unsigned, uintptr_t>> posted;
    // Records each posted message with its wParam and marks it processed, so the switch only
    // reaches this list.
    CCEGLView::sharedOpenGLView()->setWndProc([&](unsigned message, uintptr_t wParam, intptr_t, bool& processed) {
        posted.emplace_back(message, wParam);
        processed = true;
    });
    // Starting windowed makes "Full" the visible button of the pair.
    VqPSettingsController::sharedInstance()->setFullscreen(false);
    VqPScreenUi* main = openMainMenu();
    ASSERT_NE(main, nullptr);
    VqPObjectButton* full = buttonNamed(*main, "Full");
    VqPObjectButton* window = buttonNamed(*main, "Window");
    ASSERT_NE(full, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(full->isVisible());
    EXPECT_FALSE(window->isVisible());

    full->activate();
    // The buttons swap at once on activation, before any event is polled; the switch itself is
    // only posted.
    EXPECT_FALSE(full->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(VqPSettingsController::sharedInstance()->isFullscreen());
    CCEGLView::sharedOpenGLView()->pollEvents();
    window->activate();
    CCEGLView::sharedOpenGLView()->pollEvents();

    EXPECT_TRUE(full->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(VqPSettingsController::sharedInstance()->isFullscreen());
    // One switch message per press: wParam 1 for fullscreen, then 0 for windowed.
    EXPECT_EQ(posted, (std::vector<std::pair<unsigned, uintptr_t>>{{kCCMessageSwitchFullscreen, 1},
                                                                    {kCCMessageSwitchFullscreen, 0}}));
    // Neither button follows a link, so the menu never starts closing.
    EXPECT_FALSE(main->isClosing());
}

// Prices 50 and 500 with 100 coins: only the first is affordable, so it is the one bought
// whatever the random pick, and afterwards nothing is affordable.
TEST_F(MenuTest, UnlockButtonBuysTheAffordableCharacter)
{
    // Set before the menu opens, so the unlock button is built seeing 100 coins.
    VqPScreenScene::scoreRecord("").coins.total = 100;
    VqPScreenUi* main = openMainMenu();
    ASSERT_NE(main, nullptr);
    VqPObjectButton* unlock = buttonNamed(*main, "Unlock");
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(unlock->isVisible());

    unlock->activate();

    VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    // Index 0 is the 50-coin character and index 1 the 500-coin one. 100 − 50 leaves 50 coins,
    // which is below 500, so the button then hides.
    EXPECT_TRUE(settings.isCharacterUnlocked(0));
    EXPECT_FALSE(settings.isCharacterUnlocked(1));
    EXPECT_EQ(settings.selectedCharacter(), 0);
    EXPECT_EQ(VqPScreenScene::scoreRecord("").coins.total, 50);
    EXPECT_FALSE(unlock->isVisible());
}

TEST_F(MenuTest, ResetButtonEmptiesRecordsAndLockStates)
{
    VqPScreenScene::scoreRecord("World").points.total = 7;
    checkpointTable()["World"].distance = 3.0f;
    // One entry goes into each of the three tables, so an empty table after the reset shows it was
    // cleared rather than never filled.
    lockState("Level 2") = false;
    int refreshes = 0;
    int owner = 0;
    // The listener is keyed by &owner and counts refreshes; it is removed before owner and
    // refreshes leave scope.
    addLockStateListener(&owner, [&] { ++refreshes; });
    VqPScreenUi* main = openMainMenu();
    ASSERT_NE(main, nullptr);

    click(*main, "Reset");

    EXPECT_TRUE(scoreTable().empty());
    EXPECT_TRUE(checkpointTable().empty());
    EXPECT_TRUE(lockStateTable().empty());
    // The reset notifies lock-state listeners exactly once.
    EXPECT_EQ(refreshes, 1);
    removeLockStateListener(&owner);
}

// The loading screen is built once the full load has given the start screen its music
// too; the main menu of the same game does start it.
TEST_F(MenuTest, TheLoadingScreenStartsNoMusic)
{
    // After startUp the current scene is still the start node's loading scene, which runs here
    // without following "Load".
    VqPScreenUi* loading = runScreenOf(VqPScreensController::sharedInstance()->currentScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isLoadingScreen());
    EXPECT_TRUE(loading->model()->music());
    // The model does carry music, yet no sound was started for it.
    EXPECT_TRUE(VqSound::sounds().empty());

    VqPScreensController::purgeSharedInstance();
    // The main menu, with the same music reference, starts exactly one sound.
    openMainMenu();

    EXPECT_EQ(VqSound::sounds().size(), 1u);
    runFrames(2);
}

} // namespace
} // namespace screen_test
