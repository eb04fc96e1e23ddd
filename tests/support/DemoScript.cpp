#include "DemoScript.h"

#include "objects/base/VqPObjectCodes.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "services/VqPInputController.h"
#include "services/VqRandom.h"

#include "director/CCDirector.h"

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
    VqPScreensController& controller = *VqPScreensController::sharedInstance();
    controller.setLevelSectionId(0);
    ASSERT_EQ(controller.setScreens("", kMenuKey, 0), 1);
    CCDirector::sharedDirector()->replaceScene(controller.currentScene());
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
