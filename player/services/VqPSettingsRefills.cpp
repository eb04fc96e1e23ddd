// The power-up inventory and its refill timers.
#include "services/VqPSettingsController.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/buttons/VqModelObjectButtonPowerup.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqModelController.h"
#include "services/VqClock.h"
#include "services/VqLog.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// now - start, held to the 64-bit range: start times come from the store, where a user
// may have written anything.
std::int64_t secondsSince(std::int64_t start, std::int64_t now)
{
    std::int64_t elapsed = 0;
    // Uses the GCC/Clang overflow builtin; on overflow the true difference lies beyond the int64
    // range, positive exactly when start is negative.
    if (__builtin_sub_overflow(now, start, &elapsed)) {
        // For example start INT64_MIN with now 1000 answers INT64_MAX, so such a timer counts as
        // long finished.
        return start < 0 ? INT64_MAX : INT64_MIN;
    }
    return elapsed;
}

std::int32_t durationOfMinutes(std::int32_t minutes)
{
    // Multiplied in 64 bits so large minute counts cannot overflow: 5 gives 300, a negative count
    // gives 0, and anything past INT32_MAX seconds is held there.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{minutes} * 60, 0, INT32_MAX));
}

} // namespace

void VqPSettingsController::loadInventoryMap()
{
    VqLog("[VqPSettingsController] - loadInventoryMap");
    VqModelController& models = *VqModelController::sharedInstance();
    for (const auto& button : models.getModels<VqModelObjectButtonPowerup>()) {
        // Buttons on no screen are skipped; the negated comparison also skips a Max Refill that is
        // NaN.
        if (!findScreenContainingModel(button) || !(button->maxRefill() > 0.0f)) {
            continue;
        }
        const auto powerup = models.getModelAs<VqModelAssetPowerup>(button->powerupSelectionId());
        if (powerup) {
            const int count = saturatingInt(button->maxRefill());
            // Overwrites any count already held for the power-up.
            m_inventory[powerup->id()] = count;
            VqLog("[VqPSettingsController] - refill - %d", count);
        }
    }
}

std::int32_t VqPSettingsController::inventoryCount(const std::shared_ptr<VqModelAssetPowerup>& powerup)
{
    // operator[] adds a 0 entry for an unknown id, which is why this is not const and why a later
    // save writes that entry.
    return powerup ? m_inventory[powerup->id()] : 0;
}

void VqPSettingsController::setInventoryCount(const std::shared_ptr<VqModelAssetPowerup>& powerup,
                                              std::int32_t count)
{
    if (powerup) {
        m_inventory[powerup->id()] = count;
    }
}

void VqPSettingsController::startRefill(std::uint32_t powerupId, std::int32_t minutes, std::int32_t targetCount)
{
    // Reading the inventory here also adds a 0 entry when the id is absent; a timer already
    // running is never restarted.
    if (m_refills.contains(powerupId) || m_inventory[powerupId] >= targetCount) {
        return;
    }
    m_refills[powerupId] = VqRefillRecord{vqNow(), durationOfMinutes(minutes), powerupId, targetCount};
}

std::uint32_t VqPSettingsController::refillSecondsLeft(std::uint32_t powerupId) const
{
    const auto found = m_refills.find(powerupId);
    if (found == m_refills.end()) {
        return 0;
    }
    const VqRefillRecord& refill = found->second;
    const std::int64_t duration = std::max<std::int64_t>(refill.duration, 0);
    // With duration 300 and a start 120 s ago, 180 s remain; a start in the future counts as 0
    // elapsed and gives the full 300.
    const std::int64_t elapsed = std::clamp<std::int64_t>(secondsSince(refill.startTime, vqNow()), 0, duration);
    return static_cast<std::uint32_t>(duration - elapsed);
}

void VqPSettingsController::removeRefill(std::uint32_t powerupId)
{
    m_refills.erase(powerupId);
}

void VqPSettingsController::update(float)
{
    const std::int64_t now = vqNow();
    // Finished timers are collected first because erasing and restarting them inside the walk
    // would invalidate the map iterator.
    std::vector<VqRefillRecord> finished;
    for (const auto& [id, refill] : m_refills) {
        if (secondsSince(refill.startTime, now) >= refill.duration) {
            finished.push_back(refill);
        }
    }
    for (const VqRefillRecord& refill : finished) {
        std::int32_t& count = m_inventory[refill.powerupId];
        count = count == INT32_MAX ? count : count + 1;
        // Erased before restarting, since startRefill refuses a power-up that still has a timer.
        m_refills.erase(refill.powerupId);
        if (count < refill.targetCount) {
            // Seconds are turned back into minutes with truncation: a stored duration of 90
            // restarts as 60 s, one of 30 as 0 s.
            startRefill(refill.powerupId, refill.duration / 60, refill.targetCount);
        }
    }
}
