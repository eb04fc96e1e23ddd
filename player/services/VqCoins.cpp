/*
 * Reads and changes the coin cell of the global score record, the one stored under the empty name,
 * and commits each spending at once.
 */
#include "services/VqCoins.h"

#include "services/VqScoreStore.h"
#include "services/VqServices.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/settings/VqModelGeneralSettings.h"

#include <algorithm>

namespace {

IntValueCell& globalCoins()
{
    // operator[] creates the empty-named record when it is absent, so the coin calls always have a
    // cell.
    return scoreTable()[""].coins;
}

} // namespace

std::int32_t coinTotal()
{
    return globalCoins().total;
}

bool canPayCoins(float price)
{
    return saturatingInt(price) <= coinTotal();
}

void payCoins(float price)
{
    IntValueCell& coins = globalCoins();
    // The subtraction is done in double and brought back through saturatingInt, so an extreme
    // difference saturates instead of overflowing the 32-bit total.
    coins.total = saturatingInt(static_cast<double>(coins.total) - saturatingInt(price));
    // The current run's coins are lowered to the new total when they exceed it, so the run never
    // holds more than the total.
    coins.session = std::min(coins.session, coins.total);
    valueCellSaveCopy(coins);
}

void reportNotEnoughCoins()
{
    VqServices::sharedInstance()->setCallback(VqModelGeneralSettings::sharedInstance()->notEnoughCurrencyText(),
                                              nullptr, nullptr);
}

void addPowerupReward(ScoreRecord& record, const VqModelAssetPowerup& powerup)
{
    valueCellAdd(record.coins, powerup.rewardCoins());
    valueCellAdd(record.points, powerup.rewardPoints());
}
