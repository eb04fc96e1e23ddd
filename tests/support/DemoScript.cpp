#include "DemoScript.h"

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
    return shown(kMenuKey) && field() == nullptr;
}

bool fieldRuns()
{
    return field() != nullptr && firstCharacter() != nullptr;
}

bool pauseMenuShown()
{
    return shown(kPauseKey) && field()->isPaused();
}

bool headsUpShown()
{
    return shown(kHeadsUpKey) && !field()->isPaused();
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

void backToStartMenu()
{
    ASSERT_EQ(backToMenu(kMenuKey), 1);
}

Script& toStartMenu(Script& script)
{
    return script.until(
        "the start menu",
        [] {
            const bool shownNow = menuShown();
            if (!shownNow) {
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
            vqSeedRandom(kFieldSeed);
            EXPECT_TRUE(click(button));
        })
        .until("the game field", fieldRuns, kSwapCap);
}

} // namespace scenario
