// The game field's keypad: the key-code table, the back key while playing, paused and
// after the run, and each keypad event reaching the field once whatever the state of
// the input controller and the overlay.
#include "FieldPauseTestSupport.h"

#include "objects/base/VqPObjectCodes.h"
#include "objects/character/VqPObjectAssetCharacter.h"

#include "base/CCArray.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using field_pause_test::FieldPauseTest;

class ActionCounter : public CCObject {
public:
    void onAction(CCObject*) { ++calls; }
    int calls = 0;
};

class FieldKeys : public FieldPauseTest {};

// The overlay is present throughout: it hears the keys first and the field still acts.
TEST_F(FieldKeys, TableCodesPressAndReleaseTheirActionsAndOthersDoNothing)
{
    ASSERT_NE(startPlaying(), nullptr);
    ASSERT_EQ(overlayKey(), "Hud");
    struct Case {
        int code;
        int action;
        CCPoint held;
    };
    const Case cases[] = {
        {19, kVqActionMoveUp, CCPoint(0, 1)},    {20, kVqActionMoveDown, CCPoint(0, -1)},
        {21, kVqActionMoveLeft, CCPoint(-1, 0)}, {22, kVqActionMoveRight, CCPoint(1, 0)},
        {23, kVqActionJump, CCPoint()},          {96, kVqActionJump, CCPoint()},
        {99, kVqActionJump, CCPoint()},          {100, kVqActionJump, CCPoint()},
        {98, 0, CCPoint()},
    };
    VqPInputController& controller = *field->inputController();
    std::array<ActionCounter, 6> counters{};
    for (int action = 1; action <= 5; ++action) {
        controller.subscribeAction(action, &counters[action], callfuncO_selector(ActionCounter::onAction), 0);
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        for (ActionCounter& counter : counters) {
            counter.calls = 0;
        }
        keyDown(test.code);
        EXPECT_EQ(controller.heldDirection(), test.held);
        keyUp(test.code);
        EXPECT_EQ(controller.heldDirection(), CCPoint());
        for (int action = 1; action <= 5; ++action) {
            EXPECT_EQ(counters[action].calls, action == test.action ? 2 : 0) << "action " << action;
        }
    }
    for (ActionCounter& counter : counters) {
        controller.unsubscribeAction(&counter);
    }
}

TEST_F(FieldKeys, BackDuringGameOverOnlyMakesTheOverlayGoBack)
{
    setCloseFrames(*hud, 10);
    ASSERT_NE(startPlaying(), nullptr);
    field->setGameOver(true);
    pressBack();
    EXPECT_FALSE(field->isPaused());
    EXPECT_EQ(overlayKey(), "Hud");
    EXPECT_TRUE(field->overlayUi()->isClosing()) << "the heads-up menu goes back";
}

TEST_F(FieldKeys, BackWithoutPauseButtonStepsTheOverlayBack)
{
    ASSERT_NE(startPlaying(), nullptr);
    ASSERT_TRUE(VqPScreensController::sharedInstance()->openScene("Options", false));
    field->showPauseUi();
    ASSERT_EQ(overlayKey(), "Options");
    pressBack();
    EXPECT_EQ(overlayKey(), "Hud");
    EXPECT_FALSE(field->isPaused());
    pressBack();
    EXPECT_TRUE(field->isPaused()) << "the heads-up menu's pause button";
    EXPECT_EQ(overlayKey(), "Pause");
}

// The field hears the keypad through its own registration, and the input controller no
// longer hands it the same event: one Escape pauses and the next resumes, one d-pad
// press holds one direction. Playing, during the death timer (the controller's input is
// off) and while the heads-up menu closes.
TEST_F(FieldKeys, EachKeypadEventReachesTheFieldOnce)
{
    enum class State { Playing, DeathTimer, OverlayClosing };
    for (const State state : {State::Playing, State::DeathTimer, State::OverlayClosing}) {
        SCOPED_TRACE(static_cast<int>(state));
        startOver();
        setCloseFrames(*hud, state == State::OverlayClosing ? 10 : 0);
        ASSERT_NE(startPlaying(), nullptr);
        ASSERT_EQ(overlayKey(), "Hud");
        if (state == State::DeathTimer) {
            field->armDeathTimer(100.0f);
            field->inputController()->killAllCharacters();
            runFrames(2);
            ASSERT_FALSE(field->inputController()->inputEnabled()) << "the death quiets the controller";
        } else if (state == State::OverlayClosing) {
            field->overlayUi()->closeThen([] { return false; });
            runFrames(2);
            ASSERT_TRUE(field->overlayUi()->isClosing());
        }

        pressBack();
        EXPECT_TRUE(field->isPaused());
        EXPECT_EQ(overlayKey(), "Pause");
        runFrames(1);
        pressBack();
        EXPECT_FALSE(field->isPaused());
        EXPECT_EQ(overlayKey(), "Hud");
        keyDown(21);
        EXPECT_EQ(field->inputController()->heldDirection(), CCPoint(-1, 0));
        keyUp(21);
    }
}

} // namespace
