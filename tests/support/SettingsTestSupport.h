// The fixture of the saved-progress tests: a clean run with the controller's models at
// hand (characters, power-ups and the power-up buttons of a screen) and the store's
// file as written on disk.
#pragma once

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/buttons/VqModelObjectButtonPowerup.h"
#include "catalogue/screens/VqModelScreen.h"
#include "services/VqPSettingsController.h"

#include "storage/CCStoreFormat.h"

#include "CleanRun.h"

#include <memory>
#include <string>

class SettingsTest : public CleanRunTest {
protected:
    static VqPSettingsController& settings() { return *VqPSettingsController::sharedInstance(); }

    // A registered character asset with that "Purchase Method".
    static std::shared_ptr<VqModelAssetCharacter> addCharacter(const std::string& purchaseMethod);
    // A registered power-up asset with that id.
    static std::shared_ptr<VqModelAssetPowerup> addPowerup(unsigned id);
    // A registered power-up button selecting `powerupId` with that "Max Refill", on a
    // menu screen when `onScreen`.
    static std::shared_ptr<VqModelObjectButtonPowerup> addPowerupButton(unsigned powerupId, float maxRefill,
                                                                        bool onScreen = true);

    // The entries of the store's file on disk; empty when it is missing or unreadable.
    static CCStoreEntries storedEntries();
    static std::string storedText(const std::string& key);
};
