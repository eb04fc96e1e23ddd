// The screen base on the headless director at 1/60 s a frame: building by model class,
// the opening and closing timers, closing actions that leave, remove or close the screen
// again, the keyboard highlight, the ad counters, and that a torn-down screen leaves no
// engine object behind.
#include "ScreenTestSupport.h"

#include "objects/widgets/VqPObjectButton.h"
#include "objects/widgets/VqPObjectImage.h"
#include "objects/widgets/VqPObjectLoadingBar.h"
#include "objects/widgets/VqPObjectText.h"
#include "screens/VqPScreen.h"
#include "services/VqPSettingsController.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/gameobjects/VqModelObjectEventObserver.h"
#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "catalogue/gameobjects/VqModelObjectManipulator.h"
#include "catalogue/screens/VqModelScreen.h"
#include "catalogue/widgets/VqModelObjectControls.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqModelController.h"

#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"
#include "menus/CCMenuItem.h"
#include "nodes/CCScene.h"

#include <gtest/gtest.h>

namespace screen_test {
namespace {

// The key under which screenModel registers the model and buildFromModel finds it.
constexpr char kKey[] = "Screen Under Test";

// A screen that counts its destruction and updates each frame, as menu screens do.
class TestScreen : public VqPScreen {
public:
    // Builds from the model before init and schedules update so the opening and closing timers
    // advance each frame. It then autoreleases, so the scene that receives the screen becomes its
    // owner. A non-null flag is set to true when the screen is freed.
    static TestScreen* make(bool* destroyed = nullptr)
    {
        auto* screen = new TestScreen();
        screen->m_destroyed = destroyed;
        screen->buildFromModel(kKey, true);
        screen->init();
        screen->scheduleUpdate();
        screen->autorelease();
        return screen;
    }
    // Lets a test see that the screen was really freed, even from inside its own closing action.
    ~TestScreen() override
    {
        if (m_destroyed != nullptr) {
            *m_destroyed = true;
        }
    }

private:
    bool* m_destroyed = nullptr;
};

// Depth and Hidden are set before the model joins the screen, so the build sees them.
template <class T>
std::shared_ptr<T> addObject(VqModelScreen& screen, int zDepth, bool hidden = false)
{
    auto model = VqModelController::createModel<T>();
    setAttribute<VqAttributeInt>(*model, "Z Depth", zDepth);
    setAttribute<VqAttributeBool>(*model, "Hidden", hidden);
    screen.addChild(model, true);
    return model;
}

class ScreenBaseTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Each test gets a fresh screen model under kKey.
        model = screenModel(kKey);
    }

    // A fresh run between the rounds of a table.
    void restart()
    {
        // After the process reset, the fixed frame time is set again and the model is made anew,
        // so each round of a table starts from the same state.
        resetProcessState();
        CCDirector::sharedDirector()->setFixedDeltaTime(kFrameTime);
        model = screenModel(kKey);
    }

    void setFrames(const char* name, int frames) const { setAttribute<VqAttributeInt>(*model, name, frames); }

    std::shared_ptr<VqModelScreen> model;
};

TEST_F(ScreenBaseTest, BuildsEachObjectClassOnceSkipsHiddenOnesAndUpdatesDeepestLast)
{
    auto image = addObject<VqModelObjectImage>(*model, 1);
    addObject<VqModelObjectImage>(*model, 9, true);
    auto label = addObject<VqModelObjectLabel>(*model, 5);
    auto bar = addObject<VqModelObjectLoadingBar>(*model, 3);

    TestScreen* screen = TestScreen::make();

    // The hidden image at depth 9 is not built. That leaves three objects, one per model class:
    // image, text and loading bar.
    ASSERT_EQ(screen->objectsByModel().size(), 3u);
    EXPECT_NE(dynamic_cast<VqPObjectImage*>(screen->objectsByModel().at(image)), nullptr);
    EXPECT_NE(dynamic_cast<VqPObjectText*>(screen->objectsByModel().at(label)), nullptr);
    EXPECT_NE(dynamic_cast<VqPObjectLoadingBar*>(screen->objectsByModel().at(bar)), nullptr);
    std::vector<int> depths;
    for (const CCNode* node : screen->objects()) {
        EXPECT_EQ(node->getParent(), screen->uiRoot());
        depths.push_back(node->getZOrder());
    }
    // objects() lists by depth from highest to lowest (5, 3, 1), so the lowest depth comes last.
    EXPECT_EQ(depths, (std::vector<int>{5, 3, 1}));
    EXPECT_EQ(screen->uiRoot()->getParent(), screen);
    // Every object hangs under uiRoot, which in turn sits on the screen at its fixed z order.
    EXPECT_EQ(screen->uiRoot()->getZOrder(), VqPScreen::kUiRootZOrder);
}

TEST_F(ScreenBaseTest, ThirtyOpeningFramesTurnIdleOnTheFirstFrameReachingOneSecond)
{
    setFrames("Open Animation Frames", 30);
    TestScreen* screen = TestScreen::make();
    runInScene(screen);

    float before = screen->time();
    // before holds the screen time just before each frame; the 120-frame cap stops the loop if the
    // screen never leaves opening.
    for (int frame = 0; frame < 120 && screen->state() == VqPScreen::kStateOpening; ++frame) {
        before = screen->time();
        runFrames(1);
    }
    ASSERT_EQ(screen->state(), VqPScreen::kStateIdle);
    // The last frame began under one second and ended at or past it, so idle comes on the first
    // frame that reaches one second. At 1/60 s a frame, each of the 30 opening frames takes two
    // engine frames.
    EXPECT_LT(before, 1.0f);
    EXPECT_GE(before + kFrameTime, 1.0f);
}

TEST_F(ScreenBaseTest, NoClosingFramesActAtOnceWithoutClosing)
{
    TestScreen* screen = TestScreen::make();
    runInScene(screen);
    runFrames(1);
    std::vector<int> statesSeen;

    screen->closeThen([&] {
        statesSeen.push_back(screen->state());
        return true;
    });

    // With no closing frames the action runs inside closeThen. The screen, one frame old, is still
    // opening at that point, and nothing is left pending.
    EXPECT_EQ(statesSeen, (std::vector<int>{VqPScreen::kStateOpening}));
    EXPECT_FALSE(screen->hasPendingCloseAction());
}

// An action that changed place leaves the screen closing; one that changed nothing (a
// link that leads nowhere) returns it to idle, so it takes presses again.
TEST_F(ScreenBaseTest, ClosingActionRunsOnceAfterTheClosingFramesAndIdleFollowsWhenNothingChanged)
{
    for (const bool changedPlace : {true, false}) {
        SCOPED_TRACE(changedPlace);
        restart();
        // By the opening test's scale, six closing frames last 0.2 s, which is twelve engine
        // frames. So the action has not run after 11 frames and has run after 13.
        setFrames("Close Animation Frames", 6);
        TestScreen* screen = TestScreen::make();
        runInScene(screen);
        runFrames(1);
        int runs = 0;

        screen->closeThen([&] {
            ++runs;
            return changedPlace;
        });
        EXPECT_EQ(screen->state(), VqPScreen::kStateClosing);
        runFrames(11);
        EXPECT_EQ(runs, 0);
        runFrames(2);

        EXPECT_EQ(runs, 1);
        // Returning true (place changed) leaves the screen closing; returning false puts it back
        // to idle.
        EXPECT_EQ(screen->state(), changedPlace ? VqPScreen::kStateClosing : VqPScreen::kStateIdle);
        // Thirty more frames show the action is never run a second time.
        runFrames(30);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(ScreenBaseTest, ClosingActionThatClosesAgainGetsItsSecondActionRun)
{
    // Three closing frames are six engine frames. The first action starts a second close, so after
    // 8 frames only "first" has run and the screen is closing again. Eight more frames run
    // "second", whose false return brings idle.
    setFrames("Close Animation Frames", 3);
    TestScreen* screen = TestScreen::make();
    runInScene(screen);
    runFrames(1);
    std::vector<std::string> ran;

    screen->closeThen([&] {
        ran.push_back("first");
        screen->closeThen([&] {
            ran.push_back("second");
            return false;
        });
        return false;
    });
    runFrames(8);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_EQ(screen->state(), VqPScreen::kStateClosing);
    runFrames(8);

    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(screen->state(), VqPScreen::kStateIdle);
}

// The screen dies inside its own closing action (its scene replaced, or the screen taken
// off its parent); nothing of it may be touched afterwards (AddressSanitizer watches).
TEST_F(ScreenBaseTest, ClosingActionMayReplaceTheSceneOrRemoveItsOwnScreen)
{
    // Tries both the timed path (5 closing frames) and the immediate one (0), each with the screen
    // replacing the scene and with the screen removing itself.
    for (const int closeFrames : {5, 0}) {
        for (const bool removeScreen : {false, true}) {
            SCOPED_TRACE(testing::Message() << closeFrames << " frames, remove " << removeScreen);
            restart();
            setFrames("Close Animation Frames", closeFrames);
            bool destroyed = false;
            TestScreen* screen = TestScreen::make(&destroyed);
            runInScene(screen);
            runFrames(1);
            // The test holds its own reference to next and drops it at the end of the round, so
            // the running scene can still be compared after the screen is gone.
            auto* next = new CCScene();
            next->init();

            // screen is captured by value and touched only once, inside the action, before it goes
            // away.
            screen->closeThen([screen, removeScreen, next] {
                if (removeScreen) {
                    screen->removeFromParent();
                } else {
                    screen->replaceScene(next);
                }
                return true;
            });
            runFrames(12);

            EXPECT_TRUE(destroyed);
            // Replacing makes next the running scene; removing the screen leaves the old scene
            // running.
            EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene() == next, !removeScreen);
            next->release();
        }
    }
}

TEST_F(ScreenBaseTest, BannerShowsOnEveryThirdRequestAndSkippingLeavesTheInterstitialCount)
{
    setAttribute<VqAttributeFloat>(*model, "Ad Banner Freq.", 3.0f);
    setAttribute<VqAttributeFloat>(*model, "Ad Interstitials Freq.", 10.0f);
    setAttribute<VqAttributeBool>(*model, "Enable Banner Ad", true);
    setAttribute<VqAttributeBool>(*model, "Enable Interstitial Ad", true);
    TestScreen* screen = TestScreen::make();
    std::vector<int> banner;
    std::vector<int> interstitial;

    // Banner frequency 3 makes the banner counter cycle 1, 2, 0. skipNextAds before the fifth call
    // holds the interstitial count at 4 for that call, while the banner counter still advances.
    for (int i = 0; i < 6; ++i) {
        if (i == 4) {
            screen->skipNextAds();
        }
        screen->showAds();
        banner.push_back(model->bannerCounter);
        interstitial.push_back(model->interstitialCounter);
    }

    EXPECT_EQ(banner, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(interstitial, (std::vector<int>{1, 2, 3, 4, 4, 5}));
}

TEST_F(ScreenBaseTest, RemovedAdsCountNothing)
{
    // With ads removed, showAds leaves both counters at zero.
    VqPSettingsController::sharedInstance()->setRemoveAds(true);
    TestScreen* screen = TestScreen::make();

    screen->showAds();

    EXPECT_EQ(model->bannerCounter, 0);
    EXPECT_EQ(model->interstitialCounter, 0);
}

// --- keyboard highlight -----------------------------------------------------------------

struct PlacedButton {
    float x;
    float y;
    // Depth defaults to 0, so only the default-highlight cases set it.
    int zDepth = 0;
};

struct HighlightCase {
    const char* name;
    std::vector<PlacedButton> buttons;
    // Selected before the call; -1 none.
    int selectedBefore;
    // A direction (12 to 15), or 0 for the default highlight.
    int direction;
    // Selected after the call; -1 none.
    int selectedAfter;
};

// Makes gtest print a failing case by its name.
void PrintTo(const HighlightCase& highlight, std::ostream* out)
{
    *out << highlight.name;
}

class HighlightTest : public ScreenBaseTest, public testing::WithParamInterface<HighlightCase> {};

TEST_P(HighlightTest, SelectsTheExpectedButton)
{
    const HighlightCase& highlight = GetParam();
    std::vector<std::shared_ptr<VqModelObjectButton>> models;
    for (const PlacedButton& placed : highlight.buttons) {
        models.push_back(addButtonModel(*model, "", "", placed.zDepth));
    }
    TestScreen* screen = TestScreen::make();
    std::vector<CCMenuItem*> items;
    for (std::size_t i = 0; i < models.size(); ++i) {
        auto* item = dynamic_cast<CCMenuItem*>(screen->objectsByModel().at(models[i]));
        ASSERT_NE(item, nullptr);
        // The built items are moved to the case's points after building, so only these positions
        // count for the search.
        item->setPosition(CCPoint(highlight.buttons[i].x, highlight.buttons[i].y));
        items.push_back(item);
    }
    if (highlight.selectedBefore >= 0) {
        // Marks the starting button as selected before the call.
        items[static_cast<std::size_t>(highlight.selectedBefore)]->selected();
    }

    if (highlight.direction == 0) {
        screen->highlightDefaultButton();
    } else {
        // As the cases show, 12 looks toward greater y, 13 toward smaller y, 14 toward smaller x
        // and 15 toward greater x.
        screen->moveHighlight(highlight.direction);
    }

    std::vector<int> selected;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->isSelected()) {
            selected.push_back(static_cast<int>(i));
        }
    }
    // At most one item, the expected one, may be selected afterwards.
    EXPECT_EQ(selected, highlight.selectedAfter < 0 ? std::vector<int>{} : std::vector<int>{highlight.selectedAfter});
}

// Two worked cases. Up from (0,0): (60,100) and (-20,100) both lie 100 above, and the smaller side
// offset, 20, wins, giving index 2. Default: depths 2, 5, 5, 1 tie at 5 between items 1 and 2, and
// the later one, 2, is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, HighlightTest,
    testing::Values(
        HighlightCase{"UpTakesTheNearest", {{0, 0}, {0, 300}, {0, 100}}, 0, 12, 2},
        HighlightCase{"EqualDistanceTakesTheSmallerSideOffset", {{0, 0}, {60, 100}, {-20, 100}}, 0, 12, 2},
        HighlightCase{"FarToTheSideIsNeverReached", {{0, 0}, {150, 100}}, 0, 12, 0},
        HighlightCase{"DownIgnoresItemsAbove", {{0, 0}, {0, 100}, {0, -50}}, 0, 13, 2},
        HighlightCase{"RightAndLeftUseTheXAxis", {{0, 0}, {-80, 0}, {200, 10}}, 0, 14, 1},
        HighlightCase{"NothingSelectedStartsFromTheFirst", {{0, 0}, {100, 0}}, -1, 15, 1},
        HighlightCase{"NothingSelectedAndNoTargetKeepsTheFirst", {{0, 0}, {0, -100}}, -1, 12, 0},
        HighlightCase{"UnknownDirectionChangesNothing", {{0, 0}, {0, 100}}, 0, 16, 0},
        HighlightCase{"NoButtonsChangeNothing", {}, -1, 12, -1},
        HighlightCase{"DefaultTakesTheGreatestDepthLaterOnTies", {{0, 0, 2}, {0, 50, 5}, {0, 90, 5}, {0, 9, 1}}, -1, 0,
                      2},
        HighlightCase{"DefaultNeverTakesNegativeDepths", {{0, 0, -1}, {0, 50, -3}}, -1, 0, -1}),
    [](const testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

// --- teardown -----------------------------------------------------------------------------

TEST_F(ScreenBaseTest, TearingDownAMenuOfImagesLabelsAndButtonsLeavesNoEngineObject)
{
    addObject<VqModelObjectImage>(*model, 1);
    addObject<VqModelObjectLabel>(*model, 2);
    addButtonModel(*model, "kPauseButton", "Pause", 3);
    addButtonModel(*model, "", "Play", 4);
    // The touch controls and the observer too: the builder keeps none of them.
    addObject<VqModelObjectSwipeControl>(*model, 5);
    addObject<VqModelObjectManipulator>(*model, 6);
    addObject<VqModelObjectEventObserver>(*model, 7);
    // One round runs the screen for three frames, swaps in an empty scene and drains the
    // autorelease pool, so anything still alive afterwards is held by something else.
    const auto roundTrip = [] {
        runInScene(TestScreen::make());
        runFrames(3);
        CCDirector::sharedDirector()->replaceScene(CCScene::create());
        runFrames(2);
        CCPoolManager::sharedPoolManager()->finalize();
    };
    roundTrip();
    // The baseline is taken after a first round, so objects created once and kept for the whole
    // process are already counted.
    const std::size_t baseline = CCObject::liveCount();

    roundTrip();

    // A second round must end with the same count, which shows the screen and everything it built
    // were freed.
    EXPECT_EQ(CCObject::liveCount(), baseline);
}

} // namespace
} // namespace screen_test
