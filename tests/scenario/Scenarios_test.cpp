// Scenarios on the demo game: the real start-up road at a fixed frame time, with inputs at
// given frames, observing the screens, the game field, the score records and the store
// while it plays.
#include "ScenarioHarness.h"

#include "model/VqModelController.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "services/VqPInputController.h"
#include "services/VqScoreStore.h"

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
    script.until("the loading screen", [] { return shownScreenKey() == kLoadingKey; }, 3);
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

} // namespace
