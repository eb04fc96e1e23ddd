// Spending coins: the coin total of the global score record pays for characters and
// locks. A price is a model's float, taken whole through saturatingInt.
#pragma once

#include <cstdint>

class VqModelAssetPowerup;
struct ScoreRecord;

std::int32_t coinTotal();
// True when the total reaches the price.
bool canPayCoins(float price);
// Takes the price from the total and, as far as they reach, from this run, and commits
// the spending so that no restart gives the coins back.
void payCoins(float price);
// Hands the general settings' "Not Enough Currency Text" to the platform, which shows
// nothing on this desktop.
void reportNotEnoughCoins();
// A power-up's reward, collected on the field or bought: its "Reward Coins" and "Reward
// Points" grow the current value and the total of `record` (saturating), and the best
// follows a greater current value.
void addPowerupReward(ScoreRecord& record, const VqModelAssetPowerup& powerup);
