/*
 * Checks the settings controller's refill timers against a clock the test sets by hand. startTimer
 * gives power-up kPowerup a count and starts a ten-minute timer toward a target, and tickAt moves
 * the clock and runs one update. Once a timer's duration has passed, an update adds one unit. The
 * timer then ends at the target or restarts from the tick time. Durations, counts and seconds left
 * are clamped, not wrapped.
 */
#include "services/VqPSettingsController.h"

#include "services/VqClock.h"

#include "director/CCDirector.h"
#include "director/CCScheduler.h"

#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr std::int64_t kStart = 1'700'000'000;
constexpr std::uint32_t kPowerup = 9;

class SettingsRefillsTest : public SettingsTest {
protected:
    // A ten-minute timer started at `start` on power-up kPowerup, which holds `count`
    // of `target`.
    std::shared_ptr<VqModelAssetPowerup> startTimer(std::int64_t start, std::int32_t count, std::int32_t target)
    {
        auto powerup = addPowerup(kPowerup);
        settings().setInventoryCount(powerup, count);
        vqSetNow(start);
        settings().startRefill(kPowerup, 10, target);
        return powerup;
    }

    void tickAt(std::int64_t now)
    {
        vqSetNow(now);
        settings().update(1.0f);
    }
};

TEST_F(SettingsRefillsTest, SecondsLeftStayWithinTheDuration)
{
    // Seconds left is the duration minus the time elapsed, kept within 0 to 600. One second in
    // leaves 599, and a clock before the start gives the full 600. A start past 2^31 still counts,
    // and a start of -5 read at 0 leaves 595.
    const struct {
        std::int64_t start;
        std::int64_t now;
        std::uint32_t left;
    } kCases[] = {
        {kStart, kStart + 1, 599},
        {kStart, kStart + 600, 0},
        {kStart, kStart + 601, 0},
        {kStart, kStart + 100000, 0},
        {kStart, kStart - 100, 600},
        {(std::int64_t{1} << 31) + 5, (std::int64_t{1} << 31) + 6, 599},
        {-5, 0, 595},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", now " << c.now);
        // Each case starts from a clean state, since a second start on the same power-up is
        // ignored.
        resetProcessState();
        startTimer(c.start, 0, 1);
        vqSetNow(c.now);
        EXPECT_EQ(settings().refillSecondsLeft(kPowerup), c.left);
    }
    // A power-up with no timer has 0 seconds left.
    EXPECT_EQ(settings().refillSecondsLeft(kPowerup + 1), 0u);
}

TEST_F(SettingsRefillsTest, OneBelowTheTargetTheTimerAddsOneUnitAndEnds)
{
    auto powerup = startTimer(kStart, 2, 3);
    tickAt(kStart + 599);
    EXPECT_EQ(settings().inventoryCount(powerup), 2);
    // At 600 seconds the count reaches the target 3 and the timer is removed.
    tickAt(kStart + 600);
    EXPECT_EQ(settings().inventoryCount(powerup), 3);
    EXPECT_TRUE(settings().refills().empty());
}

TEST_F(SettingsRefillsTest, TwoBelowTheTargetANewTimerStartsAtTheTick)
{
    auto powerup = startTimer(kStart, 1, 3);
    tickAt(kStart + 650);
    EXPECT_EQ(settings().inventoryCount(powerup), 2);
    // The new timer starts at the tick, kStart + 650, not where the old one ended, kStart + 600,
    // so the 50 seconds past it are dropped.
    EXPECT_EQ(settings().refills().at(kPowerup), (VqRefillRecord{kStart + 650, 600, kPowerup, 3}));
}

TEST_F(SettingsRefillsTest, TimeSpentClosedYieldsOneUnit)
{
    auto powerup = startTimer(kStart, 0, 5);
    // After 100000 seconds only one unit is added, and a fresh full timer follows.
    tickAt(kStart + 100000);
    EXPECT_EQ(settings().inventoryCount(powerup), 1);
    EXPECT_EQ(settings().refillSecondsLeft(kPowerup), 600u);
}

TEST_F(SettingsRefillsTest, ATimerStartsOnlyBelowTheTargetAndOnlyOnce)
{
    auto powerup = startTimer(kStart, 3, 3);
    EXPECT_TRUE(settings().refills().empty());

    // Target 4 now starts a timer, and the later call with duration 1 leaves that first record
    // untouched.
    settings().startRefill(kPowerup, 10, 4);
    vqSetNow(kStart + 5);
    settings().startRefill(kPowerup, 1, 4);
    EXPECT_EQ(settings().refills().at(kPowerup), (VqRefillRecord{kStart, 600, kPowerup, 4}));

    settings().removeRefill(kPowerup);
    EXPECT_TRUE(settings().refills().empty());
    // A new power-up id enters the inventory at 0.
    settings().startRefill(77, 1, 1);
    EXPECT_EQ(settings().inventory().at(77), 0);
}

TEST_F(SettingsRefillsTest, HugeTimeoutsAndCountsDoNotOverflow)
{
    vqSetNow(kStart);
    // INT_MAX minutes clamps to INT_MAX seconds, and a negative duration clamps to 0.
    settings().startRefill(1, INT_MAX, 1);
    settings().startRefill(2, -5, 1);
    EXPECT_EQ(settings().refills().at(1).duration, INT_MAX);
    EXPECT_EQ(settings().refills().at(2).duration, 0);

    auto powerup = addPowerup(3);
    settings().setInventoryCount(powerup, INT_MAX - 1);
    settings().startRefill(3, 1, INT_MAX);
    // After 60 seconds the count goes from INT_MAX - 1 to INT_MAX without overflowing.
    tickAt(kStart + 60);
    EXPECT_EQ(settings().inventoryCount(powerup), INT_MAX);
}

TEST_F(SettingsRefillsTest, TheTickRunsEverySecondOnTheSchedulerUntilPurged)
{
    auto powerup = startTimer(kStart, 0, 2);
    vqSetNow(kStart + 600);
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    // Two half-second steps add up to one second, which runs the tick.
    scheduler->update(0.5f);
    EXPECT_EQ(settings().inventoryCount(powerup), 0);
    scheduler->update(0.5f);
    EXPECT_EQ(settings().inventoryCount(powerup), 1);

    // After the purge, scheduler updates must not reach the freed controller.
    VqPSettingsController::purgeSharedInstance();
    scheduler->update(1.0f);
    scheduler->update(1.0f);
}

TEST_F(SettingsRefillsTest, InventoryMapComesFromTheScreensPowerupButtons)
{
    auto refilled = addPowerup(21);
    auto spare = addPowerup(22);
    // The buttons' counts become the inventory. 3.7 for id 21 truncates to 3 and replaces the
    // count of 1 set below. 1e20 for id 22 clamps to INT_MAX. Id 23 has no power-up model and gets
    // no entry.
    addPowerupButton(21, 3.7f);
    addPowerupButton(22, 4.0f, false);
    addPowerupButton(22, 0.0f);
    addPowerupButton(23, 5.0f);
    addPowerupButton(22, 1e20f);
    settings().setInventoryCount(refilled, 1);

    settings().loadInventoryMap();
    EXPECT_EQ(settings().inventory(), (VqPSettingsController::InventoryTable{{21, 3}, {22, INT_MAX}}));
    // A null power-up reads as 0, and setting a count on it changes nothing.
    EXPECT_EQ(settings().inventoryCount(nullptr), 0);
    settings().setInventoryCount(nullptr, 5);
    EXPECT_EQ(settings().inventory().size(), 2u);
}

} // namespace
