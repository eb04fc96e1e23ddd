// Saving a large saved progress (100 worlds with committed cells and checkpoints, 200
// lock states, 50 inventory and 50 refill records, 10 characters; VQ_BENCH_TINY=1: a
// tenth of each) with VqPSettingsController::save, as the game does at every checkpoint
// and coin reward. Measured in the same run:
// - save_ms: one whole save, what the frame waits for while the store flushes on the
//   main thread;
// - floor_ms: the store's own durable write of the same entries (ccSaveStore: backup,
//   temporary file, fsync, rename, folder fsync), and ratio = save_ms / floor_ms;
// - serialise_ms: the save's own work, the texts and records into the store (a save
//   whose flush fails at once: the store's folder lies below a regular file);
// - snapshot_ms: copying the store's entries, the hand-over to a writer thread;
// - main_share_ms = serialise_ms + snapshot_ms: what the frame waits for once the disk
//   work runs on a writer thread.
// The save's log lines go to /dev/null while it runs. Real time, since fsync waits.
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
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int scale()
{
    return std::getenv("VQ_BENCH_TINY") ? 1 : 10;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

// Standard error goes to /dev/null while it lives.
class QuietStderr {
public:
    QuietStderr() : m_saved(dup(STDERR_FILENO))
    {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~QuietStderr()
    {
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved;
};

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

// The save with no disk work: its flush fails at once.
double serialiseMilliseconds(const fs::path& folder, int runs)
{
    const fs::path blocker = folder / "blocker";
    std::ofstream(blocker) << "x";
    CCUserDefault::purgeSharedUserDefault();
    CCUserDefault::setStoreDirectory(blocker / "store");
    const double ms = meanMilliseconds(runs, [] { VqPSettingsController::sharedInstance()->save(); });
    CCUserDefault::purgeSharedUserDefault();
    CCUserDefault::setStoreDirectory(folder / "store");
    return ms;
}

void BM_SettingsSave(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("vq-settings-save-" + std::to_string(getpid()));
    fs::create_directories(folder);
    CCUserDefault::setStoreDirectory(folder / "store");
    vqSetLoadingFinished(true);
    VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    fillProgress(settings);

    double saveMs = 0.0;
    {
        const QuietStderr quiet;
        settings.save();
        const Clock::time_point start = Clock::now();
        for (auto _ : state) {
            settings.save();
        }
        saveMs = millisecondsSince(start) / static_cast<double>(state.iterations());
    }

    const int runs = static_cast<int>(std::max<benchmark::IterationCount>(state.iterations(), 20));
    const CCStoreEntries entries = storedEntries();
    const double floorMs = meanMilliseconds(runs, [&] { ccSaveStore(folder / "floor" / "UserDefault.xml", entries); });
    const double snapshotMs = meanMilliseconds(runs, [&] { benchmark::DoNotOptimize(CCStoreEntries(entries)); });
    double serialiseMs = 0.0;
    {
        const QuietStderr quiet;
        serialiseMs = serialiseMilliseconds(folder, runs);
    }

    state.counters["entries"] = static_cast<double>(entries.size());
    state.counters["storeBytes"] = static_cast<double>(ccFormatStore(entries).size());
    state.counters["save_ms"] = saveMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = saveMs / floorMs;
    state.counters["serialise_ms"] = serialiseMs;
    state.counters["snapshot_ms"] = snapshotMs;
    state.counters["main_share_ms"] = serialiseMs + snapshotMs;

    VqPSettingsController::purgeSharedInstance();
    CCUserDefault::purgeSharedUserDefault();
    CCDirector::sharedDirector()->purgeDirector();
    fs::remove_all(folder);
}

BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
