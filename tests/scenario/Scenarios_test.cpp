// Scenarios on the demo game: the real start-up road at a fixed frame time, with inputs at
// given frames, observing the screens, the game field, the score records and the store
// while it plays.
#include "DemoScript.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObject.h"
#include "objects/base/VqPObjectCodes.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/widgets/VqPObjectLoadingBar.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "services/VqPInputController.h"
#include "services/VqPSettingsController.h"
#include "services/VqCoins.h"
#include "services/VqScoreStore.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>
#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace scenario;
using namespace std::chrono_literals;

using Scenarios = ScenarioTest;

// The demo's ground: platforms 32 high centred at y 100, so their top is at 116; the
// character stands a little above it.
constexpr float kGroundTop = 116.0f;
constexpr float kStandingHeight = 64.0f;
// The width of each of the demo's level sections.
constexpr float kSectionWidth = 1136.0f;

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
    script.until("the loading screen", [] { return shown(kLoadingKey); }, 3).then([] {
        EXPECT_TRUE(shownScreenHolds([](CCNode& node) { return dynamic_cast<VqPObjectLoadingBar*>(&node); }));
    });
    script.until(
        "the end of the loading screen",
        [&] {
            const int percent = VqModelController::sharedInstance()->loadingProgress();
            percentFell = percentFell || percent < lastPercent;
            lastPercent = percent;
            if (!shown(kLoadingKey)) {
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

// The x of every world object named `name`.
std::vector<float> objectsNamed(const std::string& name)
{
    std::vector<float> xs;
    for (CCObject* child : *field()->worldLayer()->getChildren()) {
        const auto* object = dynamic_cast<const VqPObject*>(child);
        if (object != nullptr && object->model() && object->model()->name() == name) {
            xs.push_back(object->getPositionX());
        }
    }
    return xs;
}

// The demo's platforms are 256 wide.
bool groundUnder(float x)
{
    const auto grounds = objectsNamed("Ground");
    return std::any_of(grounds.begin(), grounds.end(), [x](float ground) { return std::abs(ground - x) <= 128.0f; });
}

bool enemyAhead(float x, float within)
{
    const auto enemies = objectsNamed("Enemy");
    return std::any_of(enemies.begin(), enemies.end(), [&](float enemy) { return enemy > x && enemy - x < within; });
}

// Runs right, jumping at a gap or an enemy ahead and once more in the air when the
// landing would meet an enemy, each jump held for a fixed number of frames: the scripted
// player of the run scenarios.
class Runner {
public:
    void operator()()
    {
        const float x = characterX();
        if (m_jumpFrames > 0 && --m_jumpFrames == 0) {
            releaseAction(kVqActionJump);
        }
        const bool grounded = standsOnGround();
        m_jumpedTwice = m_jumpedTwice && !grounded;
        if (m_jumpFrames != 0) {
            return;
        }
        if (grounded && (!groundUnder(x + kLookAhead) || enemyAhead(x, 2 * kLookAhead))) {
            jump();
        } else if (!grounded && !m_jumpedTwice && enemyAhead(x, 2 * kLookAhead)) {
            m_jumpedTwice = true;
            jump();
        }
    }
    int jumps() const { return m_jumps; }

private:
    void jump()
    {
        pressAction(kVqActionJump);
        m_jumpFrames = kJumpHold;
        ++m_jumps;
    }

    static constexpr float kLookAhead = 60.0f;
    static constexpr int kJumpHold = 12;
    int m_jumpFrames = 0;
    int m_jumps = 0;
    bool m_jumpedTwice = false;
};

// Seconds the demo's magnet lasts, its power-up asset id, and the heads-up screen's
// button that fires one from the inventory, which starts at its "Max Refill".
constexpr float kMagnetSeconds = 5.0f;
constexpr std::uint32_t kMagnetId = 76;
constexpr std::int32_t kMagnetStock = 3;
// The magnet's place in the first section.
const CCPoint kFirstMagnet{760.0f, 180.0f};
constexpr unsigned kFramesPerSecond = 60;
constexpr unsigned kMagnetCap = static_cast<unsigned>(2 * kMagnetSeconds * kFramesPerSecond);

const CheckpointRecord& worldCheckpoint()
{
    return checkpointRecord(kFieldKey);
}

bool checkpointHeld()
{
    return !worldCheckpoint().position.equals(CCPoint());
}

// Runs right with a runner of its own until the field holds a checkpoint.
Script& runToCheckpoint(Script& script)
{
    return script.then([] { pressAction(kVqActionMoveRight); })
        .until(
            "the checkpoint",
            [runner = Runner()]() mutable {
                runner();
                return checkpointHeld();
            },
            3000);
}

std::int32_t magnetStock()
{
    const auto& inventory = VqPSettingsController::sharedInstance()->inventory();
    const auto found = inventory.find(kMagnetId);
    return found == inventory.end() ? -1 : found->second;
}

// Body positions of the field, in the world's order.
std::vector<b2Vec2> bodyPositions()
{
    std::vector<b2Vec2> positions;
    for (const b2Body* body = field()->physicsWorld()->GetBodyList(); body != nullptr; body = body->GetNext()) {
        positions.push_back(body->GetPosition());
    }
    return positions;
}

// Places the character on every coin of the field, one a frame apart.
Script& collectCoinsInView(Script& script, int count)
{
    for (int coin = 0; coin < count; ++coin) {
        script.then([] {
            const auto coins = objectsNamed("Coin");
            ASSERT_FALSE(coins.empty());
            for (CCObject* child : *field()->worldLayer()->getChildren()) {
                const auto* object = dynamic_cast<const VqPObject*>(child);
                if (object != nullptr && object->model() && object->model()->name() == "Coin") {
                    field()->inputController()->placeCharacters(object->getPosition());
                    return;
                }
            }
        }).frames(3);
    }
    return script;
}

std::string characterAssetName()
{
    const VqPObjectAssetCharacter* character = firstCharacter();
    return character != nullptr && character->characterModel()->asset() ? character->characterModel()->asset()->name()
                                                                        : std::string();
}

// Holding right carries the character over the sections' platforms, jumping over their
// gaps and the enemy; sections stream in ahead and what lies behind the view goes.
TEST_F(Scenarios, RunAndJumpStreamsSectionsAheadAndRemovesObjectsBehind)
{
    float startDistance = 0.0f;
    int sectionsAdded = 0;
    float streamed = 0.0f;
    int mostBehind = 0;
    Runner runner;
    Script script;
    toStartMenu(script);
    playFromMenu(script);
    script.until("the character landing on the ground", standsOnGround, 60);
    script.then([&] {
        startDistance = field()->travelledDistance();
        pressAction(kVqActionMoveRight);
    });
    script.until(
        "four more sections streamed",
        [&] {
            runner();
            if (field()->streamedDistance() > streamed) {
                streamed = field()->streamedDistance();
                ++sectionsAdded;
                EXPECT_FALSE(field()->currentSectionName().empty());
            }
            mostBehind = std::max(mostBehind, objectsBehindView(kSectionWidth));
            if (field()->livesLeft() != 3) {
                ADD_FAILURE() << "the character missed a platform or met the enemy before x " << characterX();
                return true;
            }
            return sectionsAdded > 4;
        },
        1500);
    script.then([&] {
        releaseAction(kVqActionMoveRight);
        EXPECT_GT(field()->travelledDistance(), startDistance + 2 * kSectionWidth);
    });
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GE(runner.jumps(), 2);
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
        script.until("the loading screen", [] { return shown(kLoadingKey); }, 3).frames(2);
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
        const std::string muted = R"(<entry key="VqP_muteBackgroundSound" type="bool" value="true" />)";
        EXPECT_NE(storeText().find(muted), std::string::npos)
            << storeText();
    }
}

// The first section's coins, at y 180 and x 420, 480, 540.
const CCPoint kFirstCoins[] = {{420.0f, 180.0f}, {480.0f, 180.0f}, {540.0f, 180.0f}};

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
    const ScenarioRun run = play(demo(), script);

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
        EXPECT_EQ(worldObjectCount(kVqTypeCharacter), 1) << "the reset left one character";
        EXPECT_EQ(bodyCount(), ownedBodyCount());
        EXPECT_TRUE(characterAlive());
        EXPECT_GE(field()->streamedDistance(), field()->travelledDistance());
    });
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
}

// Progress of one run is there when the harness starts again on the same store: best and
// total distance and coins, the unlocked character, the checkpoint record and a setting
// changed just before the window closed. "kStartCheckpointButton" starts the field at the
// checkpoint; "Play" starts it afresh and clears the checkpoint.
TEST_F(Scenarios, ProgressSurvivesARestartOfTheProgramOnTheSameStore)
{
    CheckpointRecord checkpoint;
    ScoreRecord firstRun;
    {
        Script script;
        toStartMenu(script);
        playFromMenu(script);
        script.until("the character landing on the ground", standsOnGround, 60);
        runToCheckpoint(collectCoinsInView(script, 3)).then([&] {
            checkpoint = worldCheckpoint();
            VqPSettingsController::sharedInstance()->unlockCharacter(1);
            VqPSettingsController::sharedInstance()->setEffectsMuted(true);
        });
        EXPECT_EQ(play(demo(), script).status, 0);
        firstRun = globalRecord();
    }
    ASSERT_TRUE(!checkpoint.position.equals(CCPoint()));
    resetProcessState();
    Script script;
    toStartMenu(script).then([&] {
        const ScoreRecord& record = globalRecord();
        EXPECT_EQ(record.coins.session, 0);
        EXPECT_GE(record.coins.total, 3);
        EXPECT_EQ(record.coins.total, firstRun.coins.total);
        EXPECT_EQ(record.coins.best, firstRun.coins.best);
        EXPECT_GT(record.distance.total, 0.0f);
        EXPECT_EQ(record.distance.best, firstRun.distance.best);
        EXPECT_EQ(worldCheckpoint(), checkpoint);
        EXPECT_TRUE(VqPSettingsController::sharedInstance()->isCharacterUnlocked(1));
        EXPECT_TRUE(VqPSettingsController::sharedInstance()->isEffectsMuted());
    });
    playFromMenu(script, "kStartCheckpointButton").then([&] {
        EXPECT_NEAR(characterX(), checkpoint.position.x, 64.0f);
        backToStartMenu();
    });
    script.until("the start menu again", menuShown, kSwapCap);
    playFromMenu(script).then([] {
        EXPECT_NEAR(characterX(), 200.0f, 64.0f) << "Play starts at the start";
        EXPECT_FALSE(checkpointHeld());
    });
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
}


// The magnet, a timed power-up, works for its duration and ends; the heads-up power-up
// button fires one from the inventory, which drops by one and starts refilling.
TEST_F(Scenarios, ATimedPowerupEndsAfterItsDurationAndTheHeadsUpButtonSpendsTheInventory)
{
    unsigned magnetFrames = 0;
    Script script;
    toStartMenu(script);
    playFromMenu(script);
    script.until("the heads-up screen", [] { return shown(kHeadsUpKey); }, kSwapCap);
    script.until("the character landing on the ground", standsOnGround, 60);
    script.then([] {
        EXPECT_EQ(magnetStock(), kMagnetStock);
        field()->inputController()->placeCharacters(kFirstMagnet);
    });
    script.until("the magnet taken", [] { return field()->magnetActive(); }, 10);
    script.until(
        "the magnet's end",
        [&] {
            ++magnetFrames;
            return !field()->magnetActive();
        },
        kMagnetCap);
    script.then([&] {
        EXPECT_NEAR(magnetFrames, kMagnetSeconds * kFramesPerSecond, 10.0f);
        EXPECT_TRUE(click("Magnet"));
    });
    script.until("the button's magnet", [] { return field()->magnetActive(); }, 10).then([] {
        EXPECT_EQ(magnetStock(), kMagnetStock - 1);
        EXPECT_EQ(VqPSettingsController::sharedInstance()->refills().count(kMagnetId), 1u) << "a refill started";
    });
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
    const std::string stock = R"(key="VqP_Inventory_0" type="string" value="76:2")";
    EXPECT_NE(storeText().find(stock), std::string::npos) << storeText();
}

// The checkpoint is stored in memory and in the store; a fall off the bottom edge costs a
// life and restarts the field at the checkpoint with the run's score at its snapshot;
// two more falls end the run on the game-over menu, whose button leads to the start menu.
TEST_F(Scenarios, ACheckpointRestartsTheFieldThereAndTheThirdFallEndsTheRun)
{
    int coinsAtCheckpoint = -1;
    CheckpointRecord checkpoint;
    Script script;
    toStartMenu(script);
    playFromMenu(script);
    script.until("the character landing on the ground", standsOnGround, 60);
    // A magnet pulls every power-up, the checkpoint too, off its place: it is used up first.
    script.then([] { field()->inputController()->placeCharacters(kFirstMagnet); });
    script.until("the magnet taken", [] { return field()->magnetActive(); }, 10);
    script.until("the magnet's end", [] { return !field()->magnetActive(); }, kMagnetCap);
    runToCheckpoint(script).then([&] {
        checkpoint = worldCheckpoint();
        coinsAtCheckpoint = globalRecord().coins.session;
        const std::string stored = "World:" + std::to_string(static_cast<int>(checkpoint.position.x));
        EXPECT_NE(storeText().find(stored), std::string::npos)
            << storeText();
    });
    // Without jumps the character walks into the next gap.
    for (int livesAfter : {2, 1}) {
        script.until("a fall", [] { return !characterAlive(); }, 1200);
        script.until("the restarted field", characterAlive, 600).then([&, livesAfter] {
            EXPECT_EQ(field()->livesLeft(), livesAfter);
            EXPECT_NEAR(characterX(), checkpoint.position.x, 64.0f);
            EXPECT_EQ(globalRecord().coins.session, coinsAtCheckpoint);
            EXPECT_FALSE(field()->isGameOver());
            pressAction(kVqActionMoveRight);
        });
    }
    script.until("the end of the run", [] { return field()->isGameOver(); }, 1200);
    script.until("the game-over menu", [] { return shown(kGameOverKey); }, 600).then([] {
        EXPECT_EQ(field()->livesLeft(), 0);
        EXPECT_TRUE(click("kBackToButton"));
    });
    script.until("the start menu", menuShown, 120);
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
}

// The heads-up pause button opens "Pause" and the field stands still; resuming returns
// to the heads-up screen and the field runs again.
TEST_F(Scenarios, PauseHoldsTheFieldAndResumeRunsIt)
{
    std::vector<b2Vec2> atPause;
    float xAtResume = 0.0f;
    Script script;
    toStartMenu(script);
    playFromMenu(script);
    script.until("the character landing on the ground", standsOnGround, 60).then([] {
        pressAction(kVqActionMoveRight);
        EXPECT_TRUE(click("kPauseButton"));
    });
    script.until("the pause menu", pauseMenuShown, 120).then([&] {
        atPause = bodyPositions();
    });
    script.frames(60).then([&] {
        const auto now = bodyPositions();
        ASSERT_EQ(now.size(), atPause.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_TRUE(now[i].x == atPause[i].x && now[i].y == atPause[i].y) << "body " << i;
        }
        EXPECT_TRUE(click("kBackButton"));
    });
    script.until("the heads-up screen", headsUpShown, 120).then([&] {
        xAtResume = characterX();
    });
    script.frames(30).then([&] { EXPECT_GT(characterX(), xAtResume + 30.0f); });
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
}

// The pause menu's restart resets the field and streams sections over the first 1400
// points before the field runs again.
TEST_F(Scenarios, ARestartFromThePauseMenuStreamsTheOpeningSections)
{
    Script script;
    toStartMenu(script);
    playFromMenu(script);
    script.until("the character landing on the ground", standsOnGround, 60).then([] {
        EXPECT_TRUE(click("kPauseButton"));
    });
    script.until("the pause menu", pauseMenuShown, 120).then([] { EXPECT_TRUE(click("kRestartButton")); });
    script.until("the restarted field", [] { return headsUpShown() && characterAlive(); }, 600).then([] {
        EXPECT_GE(field()->streamedDistance(), 1400.0f);
        EXPECT_EQ(field()->livesLeft(), 3);
    });
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
}

// Escape while the heads-up screen closes after a death opens the pause menu; after the
// resume the restart has still been applied: a life fewer and a live character. With the
// screen's close animation and without one.
TEST_F(Scenarios, EscapeWhileTheHeadsUpScreenClosesAfterADeathKeepsTheRestart)
{
    for (const int closeFrames : {20, 0}) {
        SCOPED_TRACE(closeFrames);
        Script script;
        toStartMenu(script);
        playFromMenu(script);
        script.until("the character landing on the ground", standsOnGround, 60).then(killCharacters);
        script.until(
            "the restart's close",
            [=] {
                return closeFrames == 0 ? field()->livesLeft() == 2
                                        : shownScreen() != nullptr && shownScreen()->isClosing();
            },
            600);
        script.then(backKey);
        script.until("the pause menu", [] { return shown(kPauseKey); }, 120).then([] {
            EXPECT_TRUE(click("kBackButton"));
        });
        script.until("the heads-up screen", headsUpShown, 120);
        script.until("a live character", characterAlive, 120).then([] { EXPECT_EQ(field()->livesLeft(), 2); });
        const auto edit = [=](std::string& text) {
            const std::string heads = R"("Name": "UI",)";
            const auto at = text.find(heads);
            ASSERT_NE(at, std::string::npos);
            text.insert(at + heads.size(), R"( "Close Animation Frames": {"type": "int", "value": )" +
                                               std::to_string(closeFrames) + "},");
        };
        const startup_test::PackedGame game(startup_test::demoDescription(edit));
        const ScenarioRun run = play(game.folder(), script);
        EXPECT_EQ(run.status, 0) << run.err;
        resetProcessState();
    }
}

// With the coins of a run the start menu unlocks the second character: the store holds
// it unlocked and selected with the lower coin total, and the next run plays it.
TEST_F(Scenarios, CoinsOfARunUnlockTheSecondCharacter)
{
    std::int32_t coinsBefore = 0;
    Script script;
    toStartMenu(script);
    playFromMenu(script);
    script.until("the character landing on the ground", standsOnGround, 60);
    collectCoinsInView(script, 5).then([] { EXPECT_GE(coinTotal(), 5); });
    script.then(backToStartMenu).until("the start menu again", menuShown, kSwapCap).then([&] {
        coinsBefore = coinTotal();
        EXPECT_FALSE(VqPSettingsController::sharedInstance()->isCharacterUnlocked(1));
        EXPECT_TRUE(click("Runner"));
    });
    script.frames(2).then([&] {
        VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
        EXPECT_TRUE(settings.isCharacterUnlocked(1));
        EXPECT_EQ(settings.selectedCharacter(), 1);
        EXPECT_EQ(coinTotal(), coinsBefore - 5);
        const std::string store = storeText();
        EXPECT_NE(store.find(R"(key="VqP_selectedCharacter" type="int" value="1")"), std::string::npos) << store;
        EXPECT_NE(store.find(R"(value="1:1")"), std::string::npos) << store;
    });
    playFromMenu(script).then([] { EXPECT_EQ(characterAssetName(), "Runner"); });
    const ScenarioRun run = play(demo(), script);

    EXPECT_EQ(run.status, 0) << run.err;
}

// Runner's own game-over delay, which no other character of the demo has.
constexpr float kRunnerGameOverDelay = 2.5f;

// The demo with Runner's game-over delay and, with `unlocker`, an unlocker of Runner on
// the start menu, which acts when the menu is built.
std::string demoForRunner(bool unlocker)
{
    constexpr int kUnlockerId = 190;
    nlohmann::json description = nlohmann::json::parse(startup_test::demoDescription());
    nlohmann::json& models = description["models"];
    for (nlohmann::json& character : models["VqModelAssetCharacter"]) {
        if (character["attributes"]["Name"] == "Runner") {
            character["attributes"]["Game Over Delay"] = {{"type", "float"}, {"value", kRunnerGameOverDelay}};
        }
    }
    if (unlocker) {
        models["VqModelObjectUnlocker"] = nlohmann::json::array({{
            {"id", kUnlockerId},
            {"attributes",
             {{"Name", "Runner Unlocker"},
              {"Unlock Type", {{"type", "stringList"}, {"value", "kCharacterUnlock"}}},
              {"Object", {{"type", "stringList"}, {"value", "Runner"}}}}},
        }});
        for (nlohmann::json& screen : models["VqModelScreen"]) {
            if (screen["attributes"]["Key"]["value"] == kMenuKey) {
                screen["children"].push_back(kUnlockerId);
            }
        }
    }
    return description.dump();
}

// An unlocker on the start menu unlocks Runner and saves at once; the next run of the
// program, on a game without the unlocker, finds Runner unlocked in the store, and the
// field plays the selected character's game-over delay. Ads bought are seen by the screen
// models.
TEST_F(Scenarios, AnUnlockerOnTheStartMenuUnlocksACharacterThatTheNextRunFinds)
{
    {
        Script script;
        toStartMenu(script).then([] {
            EXPECT_TRUE(VqPSettingsController::sharedInstance()->isCharacterUnlocked(1));
            const std::string store = storeText();
            EXPECT_NE(store.find(R"(key="VqP_Character_1" type="string" value="1:1")"), std::string::npos) << store;
        });
        const startup_test::PackedGame game(demoForRunner(true));
        EXPECT_EQ(play(game.folder(), script).status, 0);
    }
    resetProcessState();
    Script script;
    toStartMenu(script).then([] {
        VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
        EXPECT_TRUE(settings.isCharacterUnlocked(1));
        settings.setSelectedCharacter(1);
        const VqModelScreen& menu = *shownScreen()->model();
        EXPECT_TRUE(menu.shouldShowBanner());
        settings.setRemoveAds(true);
        EXPECT_FALSE(menu.shouldShowBanner());
        settings.setRemoveAds(false);
    });
    playFromMenu(script).then([] {
        EXPECT_EQ(characterAssetName(), "Runner");
        EXPECT_EQ(field()->deathTimer(), kRunnerGameOverDelay);
    });
    const startup_test::PackedGame game(demoForRunner(false));
    const ScenarioRun run = play(game.folder(), script);

    EXPECT_EQ(run.status, 0) << run.err;
}

} // namespace
