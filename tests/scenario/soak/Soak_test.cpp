// Soak: long simulated play on the packed demo, headless at a fixed frame time, with a
// seeded player (SoakPlay) pressing actions and keys, pausing, restarting, losing lives
// and going back to the start menu. No crash and no sanitizer report, the field's
// invariants on every frame, the live objects and sounds back at their first figures on
// every settled visit to the start menu, and allocated memory that stops growing once
// the run is under way. By hand, VQ_SOAK_FRAMES and VQ_SOAK_SEED choose one longer run.
#include "DemoScript.h"
#include "SoakPlay.h"

#include "desktop/GameLocation.h"
#include "services/VqRandom.h"

#include "storage/CCUserDefault.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using startup_test::demoStoreFile;
using startup_test::kFrameTime;

// Each run with its own store.
using Soak = scenario::ScenarioTest;

struct SoakRun {
    unsigned int seed;
    unsigned int frames;
};

// A positive number from the environment; none when unset or not a positive number.
std::optional<unsigned int> environmentNumber(const char* name)
{
    const char* text = std::getenv(name);
    if (text == nullptr) {
        return std::nullopt;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (end == text || *end != '\0' || value == 0 || value > 0xffffffffUL) {
        return std::nullopt;
    }
    return static_cast<unsigned int>(value);
}

SoakRun chosenRun(SoakRun run)
{
    run.seed = environmentNumber("VQ_SOAK_SEED").value_or(run.seed);
    run.frames = environmentNumber("VQ_SOAK_FRAMES").value_or(run.frames);
    return run;
}

// Memory on the last settled start menu against the first one from the second tenth of
// the run on (the first tenth fills caches: textures, fonts, score records, the store's
// text). The tolerance covers what legitimately differs between two such moments: freed
// chunks glibc still counts as in use (its per-thread caches and fast bins), the store
// text whose numbers grow a few digits, the log's buffers. Settled start menus spread over
// 42 KB in the plain build and 31 KB under AddressSanitizer; a field's worth of leak per
// trip (a few dozen trips a run) is far past it.
void expectNoGrowth(const SoakPlay& play, const SoakRun& run)
{
    constexpr std::size_t kTolerance = 256 * 1024;
    const auto& samples = play.memorySamples();
    const SoakPlay::MemorySample* from = nullptr;
    for (const auto& sample : samples) {
        if (from == nullptr && sample.frame >= run.frames / 10) {
            from = &sample;
        }
    }
    ASSERT_NE(from, nullptr) << "seed " << run.seed << ": no settled start menu after the first tenth";
    const SoakPlay::MemorySample& last = samples.back();
    EXPECT_GE(last.frame, run.frames - run.frames / 10) << "seed " << run.seed << ": no settled start menu in the last tenth";
    EXPECT_LE(last.bytes, from->bytes + kTolerance)
        << "seed " << run.seed << ": " << from->bytes << " bytes allocated at frame " << from->frame << ", "
        << last.bytes << " at frame " << last.frame;
}

void soak(const GameFolder& game, const SoakRun& run)
{
    vqSeedRandom(run.seed);
    noteSoakFrameOnCrash(run.seed);
    SoakPlay play(run.seed, scenario::kMenuKey, run.frames);
    VqStartupDriver driver;
    driver.fixedDeltaTime = kFrameTime;
    driver.onFrame = [&play](const VqStartupFrame&) { play.onFrame(); };
    // The road itself rather than the harness's scripts: a long run's output is not
    // captured, so a sanitizer report or an assert prints beside the log that led to it.
    const int status = runStartupRoad({game.game().string(), true}, driver);

    EXPECT_EQ(status, 0) << "seed " << run.seed;
    EXPECT_EQ(play.fault(), "");
    EXPECT_EQ(play.framesPlayed(), run.frames) << "seed " << run.seed;
    EXPECT_GE(play.menuVisits(), 3u) << "seed " << run.seed;
    EXPECT_GE(play.fieldFrames(), run.frames / 3) << "seed " << run.seed << ": too little play on the field";
    expectNoGrowth(play, run);
}

TEST_F(Soak, TenMinutesOfSeededPlayOnTheDemo)
{
    soak(demo(), chosenRun({20261212, 36'000}));
}

// Muted effects are never played, yet every jump and coin still asks for its sound: no
// sound and no object may stay behind for each ask.
TEST_F(Soak, PlayWithEffectsMutedLeavesNoSoundsBehind)
{
    CCUserDefault::setStoreDirectory(demoStoreFile().parent_path());
    CCUserDefault& store = *CCUserDefault::sharedUserDefault();
    store.setBoolForKey("VqP_muteEffectsSound", true);
    store.flush();
    store.waitForPendingWrite();
    CCUserDefault::purgeSharedUserDefault();
    soak(demo(), chosenRun({7, 12'000}));
}

} // namespace
