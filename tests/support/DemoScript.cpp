/*
 * Observations, inputs and steps for the demo scenarios, read from the shown screen's key, the
 * current field and its first character. The steps add to a `Script`: `toStartMenu` waits out the
 * load, and `playFromMenu` reseeds the random source just before its click so the field's sections
 * repeat. `playIntoTheField` takes no script and runs the real start-up road instead: a per-frame
 * hook clicks "Play" once and counts the field's frames.
 */
#include "DemoScript.h"

#include "desktop/GameLocation.h"
#include "desktop/StartupRoad.h"
#include "objects/base/VqPObjectCodes.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPScreenScene.h"
#include "services/VqPInputController.h"
#include "services/VqRandom.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace scenario {

bool shown(const char* key)
{
    return shownScreenKey() == key;
}

bool menuShown()
{
    // A menu shown over a running field does not count; only a menu with no field at all does.
    return shown(kMenuKey) && field() == nullptr;
}

bool fieldRuns()
{
    return field() != nullptr && firstCharacter() != nullptr;
}

bool pauseMenuShown()
{
    // Call only while a field exists: `field()` is dereferenced without a check, and the same
    // holds for `headsUpShown`.
    return shown(kPauseKey) && field()->isPaused();
}

bool headsUpShown()
{
    return shown(kHeadsUpKey) && !field()->isPaused();
}

bool characterAlive()
{
    const VqPObjectAssetCharacter* character = firstCharacter();
    // A missing character also counts as not alive, so this is false before the field has one.
    return character != nullptr && character->state() != kVqStateDying && character->state() != kVqStateFinished;
}

void killCharacters()
{
    field()->inputController()->killAllCharacters();
}

void backToStartMenu()
{
    // As a gtest `ASSERT`, a failure returns from this helper only; the calling test goes on.
    ASSERT_EQ(backToMenu(kMenuKey), 1);
}

Script& toStartMenu(Script& script)
{
    return script.until(
        "the start menu",
        [] {
            const bool shownNow = menuShown();
            if (!shownNow) {
                // Sleeps only on a miss, so the frame that finds the menu costs nothing extra.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return shownNow;
        },
        kLoadCap);
}

Script& playFromMenu(Script& script, const char* button)
{
    return script
        .then([button] {
            // The seed is set inside the step, at click time, after the load's varying number of
            // draws.
            vqSeedRandom(kFieldSeed);
            EXPECT_TRUE(click(button));
        })
        .until("the game field", fieldRuns, kSwapCap);
}

int playIntoTheField(const std::filesystem::path& game, unsigned fieldFrame, const std::function<void()>& inField)
{
    // Twenty seconds at sixty frames a second.
    constexpr unsigned kPacedFrameBudget = 1200;
    bool played = false;
    unsigned fieldFrames = 0;
    VqStartupDriver driver;
    // Paced frames, so the load has the time it needs whatever the frame count.
    driver.frameBudget = kPacedFrameBudget;
    driver.onFrame = [&](const VqStartupFrame&) {
        // `played` latches only on a successful click, so a click that fails is tried again on the
        // next menu frame.
        if (!played && menuShown()) {
            played = click("Play");
        } else if (fieldRuns() && ++fieldFrames == fieldFrame) {
            inField();
        }
    };
    return runStartupRoad(VqGameLocation{game.string(), true}, driver);
}

} // namespace scenario
