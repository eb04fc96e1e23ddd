// Saving a large saved progress (100 worlds with committed cells and checkpoints, 200
// lock states, 50 inventory and 50 refill records, 10 characters; VQ_BENCH_TINY=1: a
// tenth of each) with VqPSettingsController::save, as the game does at every checkpoint
// and coin reward. Measured in the same run:
// - frame_ms: the save call itself, what the frame waits for: the texts and records
//   into the store and the hand-over of a snapshot to the store's writer thread;
// - durable_ms: the save and the wait until it is on disk (finishSaving);
// - floor_ms: the store's own durable write of the same entries on the calling thread
//   (ccSaveStore: backup, temporary file, fsync, rename, folder fsync), and
//   ratio = durable_ms / floor_ms.
// The save's log lines go to /dev/null while it runs. Real time, since fsync waits.
#include "BenchRun.h"
#include "QuietStderr.h"

#include "services/VqClock.h"
#include "services/VqLoadingMark.h"
#include "services/VqLockStates.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"

#include "director/CCDirector.h"
#include "storage/CCStoreFiles.h"
#include "storage/CCStoreFormat.h"
#include "storage/CCUserDefault.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using vqbench::Clock;
using vqbench::millisecondsSince;

int scale()
{
    return vqbench::tiny() ? 1 : 10;
}

// Mean milliseconds of `runs` calls.
template <typename Work>
double meanMilliseconds(int runs, Work work)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < runs; ++i) {
        work();
    }
    return millisecondsSince(start) / runs;
}

void fillProgress(VqPSettingsController& settings)
{
    const int n = scale();
    for (int world = 0; world < 10 * n; ++world) {
        const std::string name = "World " + std::to_string(world);
        ScoreRecord& record = scoreTable()[name];
        record = {{12.5f * world, 1234.567f, 98765.43f}, {world, 300, 4000}, {world, 50, 700}};
        valueCellSaveCopy(record.distance);
        valueCellSaveCopy(record.points);
        valueCellSaveCopy(record.coins);
        checkpointTable()[name] = {{100.25f, 40.5f}, {-12.0f, 3.5f}, 2048.75f, world};
    }
    for (int key = 0; key < 20 * n; ++key) {
        lockState("Purchase " + std::to_string(key)) = key % 3 == 0;
    }
    vqSetNow(1'700'000'000);
    for (int powerup = 0; powerup < 5 * n; ++powerup) {
        settings.startRefill(1000 + powerup, 30, 5);
    }
    for (int character = 0; character < n; ++character) {
        settings.unlockCharacter(character);
    }
}

CCStoreEntries storedEntries()
{
    std::ifstream in(CCUserDefault::getXMLFilePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return ccParseStore(bytes.str()).value_or(CCStoreEntries());
}

void BM_SettingsSave(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("vq-settings-save-" + std::to_string(getpid()));
    fs::create_directories(folder);
    CCUserDefault::setStoreDirectory(folder / "store");
    vqSetLoadingFinished(true);
    VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    fillProgress(settings);

    double frameMs = 0.0;
    double durableMs = 0.0;
    {
        const vqbench::QuietStderr quiet;
        settings.save();
        settings.finishSaving();
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            settings.save();
            frameMs += millisecondsSince(start);
            settings.finishSaving();
            durableMs += millisecondsSince(start);
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    frameMs /= iterations;
    durableMs /= iterations;

    const int runs = static_cast<int>(std::max<benchmark::IterationCount>(state.iterations(), 20));
    const CCStoreEntries entries = storedEntries();
    const double floorMs = meanMilliseconds(runs, [&] { ccSaveStore(folder / "floor" / "UserDefault.xml", entries); });

    state.counters["entries"] = static_cast<double>(entries.size());
    state.counters["storeBytes"] = static_cast<double>(ccFormatStore(entries).size());
    state.counters["frame_ms"] = frameMs;
    state.counters["durable_ms"] = durableMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = durableMs / floorMs;

    VqPSettingsController::purgeSharedInstance();
    CCUserDefault::purgeSharedUserDefault();
    CCDirector::sharedDirector()->purgeDirector();
    fs::remove_all(folder);
}

BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
