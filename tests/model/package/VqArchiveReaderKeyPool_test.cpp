// The key pool hands out for every entry the keys that a direct derivation gives, in
// whatever order the entries are asked for and whichever thread derived them; a pool
// destroyed with derivations queued stops cleanly (the sanitizer build runs these too).
#include "model/VqArchiveReaderKeyPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace {

const std::string kPassword = "pool password";

struct TestEntry {
    std::vector<unsigned char> salt;
    unsigned keyBits;
};

// Entries of every key size, each with a salt of its own.
std::vector<TestEntry> testEntries(std::size_t count)
{
    constexpr unsigned kKeySizes[] = {128, 192, 256};
    std::vector<TestEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned keyBits = kKeySizes[i % 3];
        std::vector<unsigned char> salt(winZipAesSaltSize(keyBits));
        std::iota(salt.begin(), salt.end(), static_cast<unsigned char>(7 * i));
        entries.push_back({salt, keyBits});
    }
    return entries;
}

// Entries 0 to count - 1, in order or backward.
std::vector<std::uint64_t> firstEntries(std::uint64_t count, bool backward = false)
{
    std::vector<std::uint64_t> indices(count);
    std::iota(indices.begin(), indices.end(), 0);
    if (backward) {
        std::reverse(indices.begin(), indices.end());
    }
    return indices;
}

void expectSameKeys(const VqWinZipAesKeys& handedOut, const TestEntry& entry)
{
    const VqWinZipAesKeys direct = deriveWinZipAesKeys(kPassword, entry.salt, entry.keyBits);
    EXPECT_FALSE(handedOut.encryption.empty());
    EXPECT_EQ(handedOut.encryption, direct.encryption);
    EXPECT_EQ(handedOut.authentication, direct.authentication);
    EXPECT_EQ(handedOut.verifier, direct.verifier);
}

TEST(VqArchiveReaderKeyPool, HandsOutEachEntrysOwnKeysInAnyOrder)
{
    // A queue this long keeps its last entries waiting while the first are derived.
    constexpr std::uint64_t kQueued = 96;
    const std::vector<TestEntry> entries = testEntries(kQueued);
    const struct {
        const char* what;
        std::vector<std::uint64_t> queued;
        std::vector<std::uint64_t> asked;
    } orders[] = {
        {"forward, as the loader walks", firstEntries(kQueued), firstEntries(12)},
        {"backward", firstEntries(12), firstEntries(12, true)},
        {"the same entry twice, queued or not", {4}, {4, 4, 9, 9}},
        {"the last of a long queue, still queued", firstEntries(kQueued), {kQueued - 1, 0, kQueued - 2}},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.what);
        VqArchiveReaderKeyPool pool(kPassword);
        for (const std::uint64_t index : order.queued) {
            pool.prefetch(index, entries[index].salt, entries[index].keyBits);
            EXPECT_TRUE(pool.knows(index));
        }
        for (const std::uint64_t index : order.asked) {
            SCOPED_TRACE(index);
            expectSameKeys(pool.keys(index, entries[index].salt, entries[index].keyBits), entries[index]);
        }
    }
}

TEST(VqArchiveReaderKeyPool, DestroyedWithDerivationsQueuedItStopsCleanly)
{
    const std::vector<TestEntry> entries = testEntries(400);
    VqArchiveReaderKeyPool pool(kPassword);
    for (std::uint64_t index = 0; index < entries.size(); ++index) {
        pool.prefetch(index, entries[index].salt, entries[index].keyBits);
    }
    expectSameKeys(pool.keys(0, entries[0].salt, entries[0].keyBits), entries[0]);
    // The pool goes now, with most of the queue left to its workers.
}

} // namespace
