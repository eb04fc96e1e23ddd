/*
 * Checks the shared random source: vqRandom values stay within 0 to kVqRandomMax and reach both
 * ends, reseeding with vqSeedRandom replays the same sequence, and four threads calling at once
 * get only in-range values.
 */
#include "services/VqRandom.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(VqRandomTest, ValuesStayInRangeAndCoverIt)
{
    vqSeedRandom(1234);
    int lowest = kVqRandomMax;
    int highest = 0;
    std::set<int> seen;
    // 200000 draws from a fixed seed must hit 0 and kVqRandomMax exactly and give more than 30000
    // distinct values, so a narrower range or a generator with few states fails.
    for (int i = 0; i < 200000; ++i) {
        const int value = vqRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kVqRandomMax);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        seen.insert(value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, kVqRandomMax);
    EXPECT_GT(seen.size(), 30000u);
}

TEST(VqRandomTest, TheSameSeedGivesTheSameSequence)
{
    vqSeedRandom(99);
    std::vector<int> first;
    for (int i = 0; i < 16; ++i) {
        first.push_back(vqRandom());
    }
    vqSeedRandom(99);
    for (int value : first) {
        EXPECT_EQ(vqRandom(), value);
    }
}

TEST(VqRandomTest, ThreadsNeverGetValuesOutOfRange)
{
    // Atomic because all four threads add to it at once; nothing is reseeded, so only the range is
    // checked, not the sequence.
    std::atomic<int> bad{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50000; ++i) {
                const int value = vqRandom();
                bad += (value < 0 || value > kVqRandomMax) ? 1 : 0;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(bad.load(), 0);
}

} // namespace
