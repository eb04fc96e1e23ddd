/*
 * Points five catalogue hooks at the settings controller, each looking it up at call time, and on
 * removal puts those five back to a default-constructed VqCatalogueServices' values.
 */
#include "services/VqSavedProgressHooks.h"

#include "catalogue/VqCatalogueServices.h"
#include "services/VqLockStates.h"
#include "services/VqPSettingsController.h"

void installSavedProgressHooks()
{
    VqCatalogueServices& services = catalogueServices();
    services.isRemoveAds = [] { return VqPSettingsController::sharedInstance()->isRemoveAds(); };
    services.selectedCharacter = [] { return VqPSettingsController::sharedInstance()->selectedCharacter(); };
    services.unlockCharacter = [](int index) {
        // Indices are positions in the character list; a negative one names nothing.
        if (index >= 0) {
            VqPSettingsController::sharedInstance()->unlockCharacter(static_cast<unsigned>(index));
        }
    };
    services.saveProgress = [] { VqPSettingsController::sharedInstance()->save(); };
    // lockState hands back the stored flag by reference; writing false through it is the unlock.
    services.unlockLockState = [](const std::string& key) { lockState(key) = false; };
}

void removeSavedProgressHooks()
{
    VqCatalogueServices& services = catalogueServices();
    // Read from a fresh default object, so the catalogue's own defaults come back rather than
    // empty functions.
    const VqCatalogueServices defaults;
    services.isRemoveAds = defaults.isRemoveAds;
    services.selectedCharacter = defaults.selectedCharacter;
    services.unlockCharacter = defaults.unlockCharacter;
    services.saveProgress = defaults.saveProgress;
    services.unlockLockState = defaults.unlockLockState;
}
