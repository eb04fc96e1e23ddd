// Rewards outside the game field, and the store and game-services buttons.
#include "screens/VqPScreen.h"

#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"
#include "services/VqServices.h"

#include "catalogue/VqCallbackHolder.h"
#include "catalogue/VqSaturatingInt.h"
#include "catalogue/assets/VqModelAssetPowerup.h"

#include <algorithm>

namespace {

constexpr const char kCoinPowerup[] = "kPowerupCoin";

// The current value and the total grow by `reward`; the best follows a greater current.
void addReward(IntValueCell& cell, int reward)
{
    cell.session = saturatingInt(static_cast<double>(cell.session) + reward);
    cell.total = saturatingInt(static_cast<double>(cell.total) + reward);
    cell.best = std::max(cell.best, cell.session);
}

void addRewards(ScoreRecord& record, const VqModelAssetPowerup& powerup)
{
    addReward(record.coins, powerup.rewardCoins());
    addReward(record.points, powerup.rewardPoints());
}

} // namespace

void VqPScreen::spawnPowerup(const std::shared_ptr<VqModelAssetPowerup>& powerup, bool)
{
    if (!powerup || powerup->powerupType() != kCoinPowerup) {
        return;
    }
    addRewards(VqPScreenScene::scoreRecord(""), *powerup);
    if (VqPScreensController::sharedInstance()->currentScreen() != nullptr) {
        addRewards(currentScoreRecord(), *powerup);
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
