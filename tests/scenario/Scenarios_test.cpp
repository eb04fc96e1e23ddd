// Scenarios on the demo game: the real start-up road at a fixed frame time, with inputs at
// given frames, observing the screens, the game field, the score records and the store
// while it plays.
#include "ScenarioHarness.h"

#include "model/VqModelController.h"
#include "objects/base/VqPObject.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/widgets/VqPObjectLoadingBar.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "services/VqPInputController.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"

#include "director/CCDirector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace scenario;
using namespace std::chrono_literals;

using Scenarios = ScenarioTest;

// Frames the demo may take to load and show its start menu; frames run unpaced, so each
// waiting frame lets the loading thread have a millisecond.
constexpr unsigned kLoadCap = 5000;
// Frames a navigation may take: a scene swap happens between frames.
constexpr unsigned kSwapCap = 30;
// The demo's ground: platforms 32 high centred at y 100, so their top is at 116; the
// character stands a little above it.
constexpr float kGroundTop = 116.0f;
constexpr float kStandingHeight = 64.0f;
// The width of each of the demo's level sections.
constexpr float kSectionWidth = 1136.0f;

bool menuShown()
{
    return shownScreenKey() == kMenuKey && field() == nullptr;
}

bool fieldRuns()
{
    return field() != nullptr && firstCharacter() != nullptr;
}

Script& toStartMenu(Script& script)
{
    return script.until(
        "the start menu",
        [] {
            const bool shown = menuShown();
            if (!shown) {
                std::this_thread::sleep_for(1ms);
            }
            return shown;
        },
        kLoadCap);
}

Script& playFromMenu(Script& script)
{
    return script.then([] { EXPECT_TRUE(click("Play")); }).until("the game field", fieldRuns, kSwapCap);
}

// Back from the field to the start menu as a "Back To" button does (the demo has no
// game-over menu yet).
void backToStartMenu()
{
    VqPScreensController& controller = *VqPScreensController::sharedInstance();
    controller.setLevelSectionId(0);
    ASSERT_EQ(controller.setScreens("", kMenuKey, 0), 1);
    CCDirector::sharedDirector()->replaceScene(controller.currentScene());
}

bool characterAlive()
{
    const VqPObjectAssetCharacter* character = firstCharacter();
    return character != nullptr && character->state() != kVqStateDying && character->state() != kVqStateFinished;
}

void killCharacters()
{
    field()->inputController()->killAllCharacters();
}

int countOf(const std::string& text, const std::string& line)
{
    int count = 0;
    for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) {
        ++count;
    }
    return count;
}

float characterX()
{
    const VqPObjectAssetCharacter* character = firstCharacter();
    return character != nullptr ? character->getPositionX() : 0.0f;
}

float characterY()
{
    const VqPObjectAssetCharacter* character = firstCharacter();
    return character != nullptr ? character->getPositionY() : 0.0f;
}

bool standsOnGround()
{
    const float y = characterY();
    return y >= kGroundTop && y <= kGroundTop + kStandingHeight;
}

// World objects whose position lies more than `distance` left of the view.
int objectsBehindView(float distance)
{
    VqPScreenScene* gameField = field();
    if (gameField == nullptr) {
        return 0;
    }
    const float viewLeft = -gameField->worldLayer()->getPositionX();
    int behind = 0;
    for (CCObject* child : *gameField->worldLayer()->getChildren()) {
        const auto* node = static_cast<CCNode*>(child);
        behind += node->getPositionX() < viewLeft - distance ? 1 : 0;
    }
    return behind;
}

const ScoreRecord& globalRecord()
{
    return VqPScreenScene::scoreRecord("");
}

TEST_F(Scenarios, StartShowsTheLoadingScreenWithItsBarThenTheStartMenu)
{
    int loadingFrames = 0;
    int lastPercent = -1;
    bool percentFell = false;
    Script script;
    script.until("the loading screen", [] { return shownScreenKey() == kLoadingKey; }, 3).then([] {
        EXPECT_TRUE(shownScreenHolds([](CCNode& node) { return dynamic_cast<VqPObjectLoadingBar*>(&node) != nullptr; }));
    });
    script.until(
        "the end of the loading screen",
        [&] {
            const int percent = VqModelController::sharedInstance()->loadingProgress();
            percentFell = percentFell || percent < lastPercent;
            lastPercent = percent;
            if (shownScreenKey() != kLoadingKey) {
                return true;
            }
            ++loadingFrames;
            std::this_thread::sleep_for(1ms);
            return false;
        },
        kLoadCap);
    toStartMenu(script);
    script.then([] {
        EXPECT_TRUE(findButton("Play") != nullptr);
        EXPECT_EQ(VqPScreensController::sharedInstance()->history(), std::vector<std::string>{kMenuKey});
        EXPECT_EQ(globalRecord(), ScoreRecord{});
    });
    const ScenarioRun run = play(demo(), script, 2ms);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(loadingFrames, 3) << "the slowed load shows its screen for frames";
    EXPECT_FALSE(percentFell);
    EXPECT_EQ(lastPercent, 100);
}

// Holding right carries the character over the first section's platforms, landing on
// them between its bounces (the demo's character bounces off the ground), with jumps
// pressed at set frames; sections stream in ahead and what lies behind the view goes.
TEST_F(Scenarios, RunAndJumpStreamsSectionsAheadAndRemovesObjectsBehind)
{
    float startDistance = 0.0f;
    float lowestOverGround = FLT_MAX;
    int landings = 0;
    bool airborne = false;
    int sectionsAdded = 0;
    float streamed = 0.0f;
    int mostBehind = 0;
    Script script;
    toStartMenu(script);
    playFromMenu(script);
    script.until("the character landing on the ground", standsOnGround, 60);
    script.then([&] {
        startDistance = field()->travelledDistance();
        pressAction(kVqActionMoveRight);
    });
    // Jumps pressed every 30 frames for 5; the first section's ground runs unbroken to x
    // 1024, so the character stays above it until then.
    unsigned frame = 0;
    const auto playOn = [&] {
        if (frame % 30 == 0) {
            pressAction(kVqActionJump);
        } else if (frame % 30 == 5) {
            releaseAction(kVqActionJump);
        }
        ++frame;
        airborne = airborne || !standsOnGround();
        if (airborne && standsOnGround()) {
            airborne = false;
            ++landings;
        }
        if (field()->streamedDistance() > streamed) {
            streamed = field()->streamedDistance();
            ++sectionsAdded;
            EXPECT_FALSE(field()->currentSectionName().empty());
        }
        mostBehind = std::max(mostBehind, objectsBehindView(kSectionWidth));
    };
    script.until(
        "the end of the first section's ground",
        [&] {
            playOn();
            lowestOverGround = std::min(lowestOverGround, characterY());
            return characterX() > 1000.0f;
        },
        240);
    script.until(
        "four sections streamed",
        [&] {
            playOn();
            return field()->streamedDistance() >= 4 * kSectionWidth;
        },
        1200);
    script.then([&] {
        releaseAction(kVqActionMoveRight);
        EXPECT_GT(field()->travelledDistance(), startDistance + kSectionWidth);
    });
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GE(lowestOverGround, kGroundTop) << "nothing falls through the platforms";
    EXPECT_GE(landings, 1);
    EXPECT_GE(sectionsAdded, 3) << "each section streams in on its own frame";
    EXPECT_EQ(mostBehind, 0) << "objects more than a section behind the view are removed";
}

// The health model's three lives: each of the first two deaths restarts the field with a
// live character and one life fewer; the third ends the run.
TEST_F(Scenarios, LivesRunOutAtTheThirdDeath)
{
    Script script;
    toStartMenu(script);
    playFromMenu(script);
    script.then([] { EXPECT_EQ(field()->livesLeft(), 3); });
    for (int livesAfter : {2, 1}) {
        script.until("a live character", characterAlive, 120).then(killCharacters);
        script.until("the death counted", [=] { return field()->livesLeft() == livesAfter; }, 600);
        script.until("the restarted field", characterAlive, 600).then([] {
            EXPECT_FALSE(field()->isGameOver());
            EXPECT_EQ(field()->pendingRestartFlags(), 0u);
        });
    }
    script.then(killCharacters).until("the end of the run", [] { return field()->isGameOver(); }, 600);
    script.then([] { EXPECT_EQ(field()->livesLeft(), 0); });
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
}

// The back key on the start menu, which has no earlier history, leaves the menu working.
TEST_F(Scenarios, BackOnTheStartMenuLeavesPlayWorking)
{
    Script script;
    toStartMenu(script);
    script.then(backKey).frames(60).then([] { EXPECT_TRUE(menuShown()); });
    playFromMenu(script);
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(countOf(run.err, "[VqPScreenUi] keyBackClicked"), 1) << "the menu heard the back key";
}

// Three trips from the start menu into the field and back leave one keypad delegate: the
// back key on the menu then logs once, and no field's input controller is left shared.
TEST_F(Scenarios, RoundTripsToTheFieldLeaveOneKeypadDelegate)
{
    Script script;
    toStartMenu(script);
    for (int trip = 0; trip < 3; ++trip) {
        playFromMenu(script).frames(10).then(backToStartMenu).until("the start menu again", menuShown, kSwapCap);
    }
    script.then([] {
        const VqPInputController* shared = VqPInputController::existingController();
        ASSERT_NE(shared, nullptr);
        EXPECT_TRUE(shared->characters().empty()) << "a field's controller stayed shared";
    });
    script.then(backKey).frames(2);
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(countOf(run.err, "[VqPScreenUi] keyBackClicked"), 1) << run.err;
}

// A close message during the load and one after a game both end the run with status 0;
// a mute setting changed just before the close is in the store afterwards.
TEST_F(Scenarios, ACloseDuringTheLoadOrAfterAGameEndsWithStatusZeroAndKeepsTheSettings)
{
    {
        SCOPED_TRACE("during the load");
        Script script;
        script.until("the loading screen", [] { return shownScreenKey() == kLoadingKey; }, 3).frames(2);
        const ScenarioRun run = play(demo(), script, 5ms);
        EXPECT_EQ(run.status, 0) << run.err;
    }
    resetProcessState();
    {
        SCOPED_TRACE("after a game");
        Script script;
        toStartMenu(script);
        playFromMenu(script).frames(30).then(backToStartMenu).until("the start menu again", menuShown, kSwapCap);
        script.then([] { VqPSettingsController::sharedInstance()->setMusicMuted(true); });
        const ScenarioRun run = play(demo(), script);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(storeText().find(R"(<entry key="VqP_muteBackgroundSound" type="bool" value="true" />)"), std::string::npos)
            << storeText();
    }
}

// The first section's coins, at y 180 and x 420, 480, 540.
const CCPoint kFirstCoins[] = {{420.0f, 180.0f}, {480.0f, 180.0f}, {540.0f, 180.0f}};

// The demo's coin asset leaves "Appearance Chance" at its default, 0, so its coins are
// almost never made: the coin scenarios ask for them always.
void coinsAlwaysAppear(std::string& description)
{
    const std::string reward = R"("Reward Coins": {)";
    if (const auto at = description.find(reward); at != std::string::npos) {
        description.insert(at, R"("Appearance Chance": {"type": "int", "value": 100}, )");
    }
}

Script& collectFirstCoins(Script& script)
{
    for (const CCPoint& coin : kFirstCoins) {
        script.then([coin] { field()->inputController()->placeCharacters(coin); }).frames(3);
    }
    return script;
}

// The coins of the first section raise the current, best and total coins of the global
// and the world's records; a death takes the current run back to its snapshot.
TEST_F(Scenarios, CoinsRaiseTheScoreRecordsAndADeathRollsTheRunBack)
{
    Script script;
    toStartMenu(script);
    playFromMenu(script);
    script.until("the character landing on the ground", standsOnGround, 60);
    collectFirstCoins(script).then([] {
        for (const char* name : {"", kFieldKey}) {
            SCOPED_TRACE(name);
            const ScoreRecord& record = VqPScreenScene::scoreRecord(name);
            EXPECT_EQ(record.coins.session, 3);
            EXPECT_EQ(record.coins.best, 3);
            EXPECT_EQ(record.coins.total, 3);
        }
        killCharacters();
    });
    script.until("the death counted", [] { return field()->livesLeft() == 2; }, 600);
    script.until("the restarted field", characterAlive, 600).then([] {
        EXPECT_EQ(globalRecord().coins.session, 0) << "no checkpoint: the snapshot is the start";
        EXPECT_EQ(bodyCount(), ownedBodyCount()) << "the reset left no body behind";
        EXPECT_GE(field()->streamedDistance(), field()->travelledDistance()) << "the reset caught up";
    });
    const ScenarioRun run = play(demo(coinsAlwaysAppear), script);

    EXPECT_EQ(run.status, 0) << run.err;
}

// A restart asked two frames into a section rebuilds from the start: the creation queue
// holds only the new sections' entries and every body belongs to a world object.
TEST_F(Scenarios, ARestartTwoFramesIntoTheFieldKeepsNoEarlierCreationEntries)
{
    Script script;
    toStartMenu(script);
    playFromMenu(script).frames(2).then([] { field()->requestRestart(2); });
    script.frames(2).then([] {
        EXPECT_LE(field()->creationQueueLength(), 1u);
        EXPECT_EQ(bodyCount(), ownedBodyCount());
        EXPECT_TRUE(characterAlive());
        EXPECT_GE(field()->streamedDistance(), field()->travelledDistance());
    });
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
}

// Progress of one run is there when the harness starts again on the same store: best and
// total coins, and a setting changed just before the window closed.
TEST_F(Scenarios, ProgressSurvivesARestartOfTheProgramOnTheSameStore)
{
    {
        Script script;
        toStartMenu(script);
        playFromMenu(script);
        script.until("the character landing on the ground", standsOnGround, 60);
        collectFirstCoins(script).then(backToStartMenu).until("the start menu again", menuShown, kSwapCap);
        script.then([] { VqPSettingsController::sharedInstance()->setEffectsMuted(true); });
        EXPECT_EQ(play(demo(coinsAlwaysAppear), script).status, 0);
    }
    resetProcessState();
    Script script;
    toStartMenu(script).then([] {
        const ScoreRecord& record = globalRecord();
        EXPECT_EQ(record.coins.session, 0);
        EXPECT_EQ(record.coins.best, 3);
        EXPECT_EQ(record.coins.total, 3);
        EXPECT_EQ(VqPScreenScene::scoreRecord(kFieldKey).coins.total, 3);
        EXPECT_TRUE(VqPSettingsController::sharedInstance()->isEffectsMuted());
    });
    playFromMenu(script);
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
}

} // namespace
