// The menu buttons that act on a running game field: pause, restart, restart from the
// checkpoint, back, back-to a menu of the same world, and the plain buttons that start
// another world with their restart flags.
#include "FieldPauseTestSupport.h"

#include "catalogue/buttons/VqModelObjectButtonPurchase.h"
#include "screens/VqSwitchStates.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using field_pause_test::FieldPauseTest;

class FieldMenuHandlers : public FieldPauseTest {
protected:
    // The pause menu over the running field.
    void openPauseMenu()
    {
        ASSERT_NE(startPlaying(), nullptr);
        field->openPauseScreen(nullptr);
        ASSERT_TRUE(field->isPaused());
        ASSERT_EQ(overlayKey(), "Pause");
    }
    void clickOverlay(const std::string& action)
    {
        VqPObjectButton* button = overlayButton(action);
        ASSERT_NE(button, nullptr) << action;
        button->activate();
        runFrames(kCloseFrames);
    }
    // Enough frames for a menu's default closing animation.
    static constexpr int kCloseFrames = 40;
    // A button that removes ads at once when pressed.
    static std::shared_ptr<VqModelObjectButtonPurchase> addRemoveAdsButton(VqModelScreen& screen,
                                                                           const std::string& name)
    {
        auto model = VqModelController::createModel<VqModelObjectButtonPurchase>();
        screen_test::setAttribute<VqAttributeString>(*model, "Name", name);
        screen_test::setAttribute<VqAttributeStringList>(*model, "Type", std::string("kPurchaseRemoveAds"));
        screen_test::setAttribute<VqAttributeStringList>(*model, "Purchase Method", std::string("kDefault"));
        screen_test::setAttribute<VqAttributeBool>(*model, "Buy And Use", true);
        screen.addChild(model, true);
        return model;
    }
    // Running again under the heads-up menu, the controller's cursor on it.
    void expectBackInPlay() const
    {
        EXPECT_FALSE(field->isPaused());
        EXPECT_EQ(overlayKey(), "Hud");
        EXPECT_EQ(VqPScreensController::sharedInstance()->currentUiScreenName(), "Hud");
    }
};

TEST_F(FieldMenuHandlers, BackButtonReturnsToTheHeadsUpMenu)
{
    screen_test::addButtonModel(*pauseMenu, "kBackButton");
    openPauseMenu();
    clickOverlay("kBackButton");
    expectBackInPlay();
}

// Flags 14: the run starts again (the screen's score taken back) under the heads-up menu.
TEST_F(FieldMenuHandlers, RestartButtonRestartsFromTheStartAndReturnsToPlay)
{
    screen_test::addButtonModel(*pauseMenu, "kRestartButton");
    openPauseMenu();
    ScoreRecord& screenScore = VqPScreenScene::scoreRecord(world->key());
    screenScore.points.session = 20;
    clickOverlay("kRestartButton");
    expectBackInPlay();
    EXPECT_EQ(screenScore.points.session, 0);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(FieldMenuHandlers, RestartCheckpointButtonEndsTheGameOverAndStepsBack)
{
    screen_test::addButtonModel(*pauseMenu, "kRestartCheckpointButton");
    openPauseMenu();
    field->setGameOver(true);
    field->showPauseUi(); // the menu shown after the run, its buttons on
    clickOverlay("kRestartCheckpointButton");
    EXPECT_FALSE(field->isGameOver());
    expectBackInPlay();
}

// From the pause menu (no game over, which would have emptied the table itself) the
// switches start over with the run.
TEST_F(FieldMenuHandlers, RestartCheckpointButtonOnThePauseMenuForgetsTheSwitches)
{
    screen_test::addButtonModel(*pauseMenu, "kRestartCheckpointButton");
    openPauseMenu();
    switchStates()[7] = false;
    clickOverlay("kRestartCheckpointButton");
    EXPECT_TRUE(switchStates().empty());
    expectBackInPlay();
}

// The heads-up menu stands over the field as an overlay: buying the removal of ads with
// one of its buttons hides the other for good.
TEST_F(FieldMenuHandlers, RemovingAdsFromTheHeadsUpMenuHidesItsOtherRemoveAdsButton)
{
    const auto bought = addRemoveAdsButton(*hud, "Remove Ads");
    const auto other = addRemoveAdsButton(*hud, "No More Ads");
    ASSERT_NE(startPlaying(), nullptr);
    const auto& built = field->overlayUi()->objectsByModel();
    auto* boughtButton = dynamic_cast<VqPObjectButton*>(built.at(bought));
    auto* otherButton = dynamic_cast<VqPObjectButton*>(built.at(other));
    ASSERT_NE(boughtButton, nullptr);
    ASSERT_NE(otherButton, nullptr);
    ASSERT_TRUE(otherButton->isVisible());

    boughtButton->activate();
    runFrames(2);
    EXPECT_TRUE(VqPSettingsController::sharedInstance()->isRemoveAds());
    EXPECT_FALSE(otherButton->isVisible());
    EXPECT_FALSE(otherButton->isEnabled());
}

// Result 2 of back-to: the world stays and only its overlay changes; a finished run
// restarts first.
TEST_F(FieldMenuHandlers, BackToAMenuOfTheSameWorldShowsItOverTheField)
{
    auto backTo = screen_test::addButtonModel(*pauseMenu, "kBackToButton");
    screen_test::setAttribute<VqAttributeString>(*backTo, "Back To World", world->key());
    screen_test::setAttribute<VqAttributeString>(*backTo, "Back To", "Hud");
    openPauseMenu();
    field->setGameOver(true);
    field->showPauseUi(); // the menu shown after the run, its buttons on
    clickOverlay("kBackToButton");
    EXPECT_FALSE(field->isGameOver());
    EXPECT_EQ(overlayKey(), "Hud");
    EXPECT_EQ(runningKey(), world->key()) << "the field stays";
}

// A plain button leading to a world starts it with the restart flags of its "Action":
// "kStartKeepScores" 10 and any other 14 start from the beginning (the world's
// checkpoint forgotten), "kStartCheckpointButton" 0 keeps the checkpoint.
TEST_F(FieldMenuHandlers, PlainButtonsStartTheLinkedWorldWithTheirRestartFlags)
{
    addNextWorld(*pauseNode);
    struct Case {
        const char* action;
        bool checkpointKept;
    };
    const Case cases[] = {{"kStartKeepScores", false}, {"kStartCheckpointButton", true}, {"", false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.action);
        pauseMenu->removeAllChildren(true);
        screen_test::addButtonModel(*pauseMenu, test.action, "Next");
        startOver();
        openPauseMenu();
        const CheckpointRecord stored{CCPoint(300.0f, 40.0f), CCPoint(-200.0f, 0.0f), 500.0f, 3};
        checkpointRecord("Next World") = stored;

        VqPObjectButton* button = field->overlayUi()->objectsByModel().empty()
                                      ? nullptr
                                      : dynamic_cast<VqPObjectButton*>(
                                            field->overlayUi()->objectsByModel().begin()->second);
        ASSERT_NE(button, nullptr);
        button->activate();
        runFrames(kCloseFrames);
        EXPECT_EQ(runningKey(), "Next World");
        EXPECT_EQ(checkpointRecord("Next World") == stored, test.checkpointKept);
    }
}

} // namespace
