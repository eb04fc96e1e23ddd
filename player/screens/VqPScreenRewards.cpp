// Rewards outside the game field, and the store and game-services buttons.
#include "screens/VqPScreen.h"

#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "services/VqCoins.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"
#include "services/VqServices.h"

#include "catalogue/VqCallbackHolder.h"
#include "catalogue/assets/VqModelAssetPowerup.h"

namespace {

constexpr const char kCoinPowerup[] = "kPowerupCoin";

} // namespace

void VqPScreen::spawnPowerup(const std::shared_ptr<VqModelAssetPowerup>& powerup, bool)
{
    if (!powerup || powerup->powerupType() != kCoinPowerup) {
        return;
    }
    addPowerupReward(VqPScreenScene::scoreRecord(""), *powerup);
    if (VqPScreensController::sharedInstance()->currentScreen() != nullptr) {
        addPowerupReward(currentScoreRecord(), *powerup);
    }
    VqPSettingsController::sharedInstance()->save();
}

// No store here: the holder is taken as the store front end would take it.
void VqPScreen::onRestorePurchases(CCObject*)
{
    VqCallbackHolder::shared();
}

void VqPScreen::onGameServices(CCObject*)
{
    VqServices::sharedInstance();
}
