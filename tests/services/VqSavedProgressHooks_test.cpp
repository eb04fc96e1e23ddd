/*
 * Checks the hooks that installSavedProgressHooks wires between the catalogue services and the
 * saved settings. A character unlocker finds the character by name, unlocks it and writes it out.
 * Lock-state unlocking edits only the given key. The services always reach whichever settings
 * controller is current. The fixture installs the hooks after SettingsTest::SetUp, so every test
 * runs with them in place.
 */
#include "services/VqSavedProgressHooks.h"

#include "catalogue/VqCatalogueServices.h"
#include "catalogue/gameobjects/VqModelObjectUnlocker.h"
#include "model/VqModelController.h"
#include "services/VqLoadingMark.h"
#include "services/VqLockStates.h"

#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SavedProgressHooksTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        installSavedProgressHooks();
    }
};

TEST_F(SavedProgressHooksTest, CharacterUnlockerUnlocksAndSaves)
{
    // The two characters get indices 0 and 1, and only the second is named Ninja, so the unlocker
    // must turn the name into index 1 and leave index 0 locked.
    vqSetLoadingFinished(true);
    addCharacter("kCoins");
    addCharacter("kCoins")->setName("Ninja");
    auto unlocker = VqModelController::createModel<VqModelObjectUnlocker>();
    unlocker->attributeOfClass<VqAttributeStringList>("Unlock Type")->setValue("kCharacterUnlock", true);
    unlocker->attributeOfClass<VqAttributeStringList>("Object")->setValue("Ninja", true);

    unlocker->applyCharacterUnlock();
    EXPECT_TRUE(settings().isCharacterUnlocked(1));
    EXPECT_FALSE(settings().isCharacterUnlocked(0));
    EXPECT_EQ(storedText("VqP_Character_1"), "1:1");
}

TEST_F(SavedProgressHooksTest, UnlockLockStateClearsThatKeysLock)
{
    lockState("Gate") = true;
    lockState("Door") = true;
    // Unlocking Gate sets it false and leaves Door true; unlocking the unknown key New adds it as
    // false instead of ignoring it.
    catalogueServices().unlockLockState("Gate");
    catalogueServices().unlockLockState("New");
    EXPECT_EQ(lockStateTable(), (VqLockStateTable{{"Gate", false}, {"Door", true}, {"New", false}}));
}

TEST_F(SavedProgressHooksTest, HooksReachTheControllerOfTheMomentNotTheFirst)
{
    settings().setRemoveAds(true);
    settings().setSelectedCharacter(3);
    EXPECT_TRUE(catalogueServices().isRemoveAds());
    EXPECT_EQ(catalogueServices().selectedCharacter(), 3);

    // After the purge the services see a fresh controller, with remove-ads false and character 0
    // selected, so the hooks look up the shared instance on each call. Unlocking 4 lands in that
    // new controller, -1 adds no entry, and character 0 is the one the new table already holds
    // unlocked.
    VqPSettingsController::purgeSharedInstance();
    EXPECT_FALSE(catalogueServices().isRemoveAds());
    EXPECT_EQ(catalogueServices().selectedCharacter(), 0);
    catalogueServices().unlockCharacter(4);
    catalogueServices().unlockCharacter(-1);
    EXPECT_EQ(settings().characters(), (VqPSettingsController::CharacterTable{{0, true}, {4, true}}));
}

} // namespace
