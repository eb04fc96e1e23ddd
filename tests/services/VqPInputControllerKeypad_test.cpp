#include "services/VqPInputController.h"

#include "InputControllerTestSupport.h"

#include "screens/VqPScreenScene.h"

#include "base/CCAutoreleasePool.h"
#include "dispatch/CCKeypadDispatcher.h"

#include "CleanRun.h"
#include "FieldFrameSupport.h"

#include <gtest/gtest.h>

using namespace input_test;

namespace {

class InputKeypadTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        screen = StandInScreen::create();
        runScreen(screen);
    }

    static void pressBack()
    {
        // Goes through the dispatcher rather than the controller, so the click count shows how
        // many registered controllers heard the key.
        CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    }

    StandInScreen* screen = nullptr;
};

// Menu, game field, menu: the menu's call makes a controller, the field makes its own
// and purges it when it goes, and the next menu makes one again.
TEST_F(InputKeypadTest, RoundTripsLeaveOneRegisteredController)
{
    for (int round = 0; round < 3; ++round) {
        VqPInputController::sharedController();
        VqPScreenScene* field = field_frame_test::buildWorldField("Level " + std::to_string(round));
        ASSERT_NE(field, nullptr);
        // Retained so the field outlives the pool drain below; the matching release is what purges
        // its controller.
        field->retain();
        // Draining the pool releases the autoreleased objects, so the field's controller must be
        // the one left registered.
        CCPoolManager::sharedPoolManager()->finalize();
        EXPECT_EQ(VqPInputController::existingController(), field->inputController());
        field->release();
        EXPECT_EQ(VqPInputController::existingController(), nullptr) << "a purge makes none";
        VqPInputController::sharedController();
    }
    // Three rounds made several controllers, and one back click proves that only one is still
    // listening.
    pressBack();
    EXPECT_EQ(screen->backClicks, 1);

    VqPInputController::sharedController()->setInputEnabled(false);
    pressBack();
    EXPECT_EQ(screen->backClicks, 1);
}

// Scene changes hand the shared slot over: the field that leaves the stage takes its own
// controller out of it, and the screen that enters after it finds a shared one, which
// brings it the back key.
TEST_F(InputKeypadTest, AScreenThatReplacesAFieldHearsTheBackKey)
{
    VqPScreenScene* field = field_frame_test::buildWorldField("Level 0");
    ASSERT_NE(field, nullptr);
    field->retain();
    runScreen(field);
    ASSERT_EQ(VqPInputController::existingController(), field->inputController());

    StandInScreen* menu = StandInScreen::create();
    runScreen(menu);
    VqPInputController* menuController = VqPInputController::existingController();
    ASSERT_NE(menuController, nullptr);
    EXPECT_NE(menuController, field->inputController()) << "the field's own controller left with it";
    pressBack();
    EXPECT_EQ(menu->backClicks, 1);

    field->release();
    EXPECT_EQ(VqPInputController::existingController(), menuController) << "a field gone later leaves the menu's";
}

TEST_F(InputKeypadTest, KeyUpGoesToTheScreenThenMapsNavigationKeys)
{
    struct Case {
        int code;
        int backClicks;
        int activations;
        std::vector<int> moves;
    };
    // Each row is a key code and what the screen should record for it. Codes 4 and 97 count as
    // back, 19 to 22 move the highlight by 12 to 15, and 23, 96, 99 and 100 activate. Code 50 is
    // only forwarded.
    const Case cases[] = {
        {4, 1, 0, {}},   {97, 1, 0, {}},  {19, 0, 0, {12}}, {20, 0, 0, {13}}, {21, 0, 0, {14}},
        {22, 0, 0, {15}}, {23, 0, 1, {}}, {96, 0, 1, {}},   {99, 0, 1, {}},   {100, 0, 1, {}},
        {50, 0, 0, {}},
    };
    VqPInputController* controller = VqPInputController::sharedController();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        screen->backClicks = screen->activations = 0;
        screen->highlightMoves.clear();
        screen->keysUp.clear();
        controller->keyUp(test.code);
        EXPECT_EQ(screen->keysUp, std::vector<int>{test.code});
        EXPECT_EQ(screen->backClicks, test.backClicks);
        EXPECT_EQ(screen->activations, test.activations);
        EXPECT_EQ(screen->highlightMoves, test.moves);
    }
    // Key-down is forwarded as it comes, with no mapping.
    controller->keyDown(19);
    EXPECT_EQ(screen->keysDown, std::vector<int>{19});
}

TEST_F(InputKeypadTest, DisabledInputForwardsNothing)
{
    VqPInputController* controller = VqPInputController::sharedController();
    controller->setInputEnabled(false);
    controller->keyUp(19);
    controller->keyDown(19);
    controller->keyPressed(11);
    EXPECT_TRUE(screen->keysUp.empty());
    EXPECT_TRUE(screen->keysDown.empty());
    EXPECT_TRUE(screen->highlightMoves.empty());
    EXPECT_EQ(screen->activations, 0);
}

using InputKeypadWithoutScreenTest = CleanRunTest;

TEST_F(InputKeypadWithoutScreenTest, KeysWithoutARunningScreenDoNothing)
{
    VqPInputController* controller = VqPInputController::sharedController();
    controller->keyPressed(11);
    controller->keyUp(4);
    controller->keyDown(4);
    // No expectations: the test passes if these calls return when no screen is running.
    controller->keyBackClicked();
}

} // namespace
