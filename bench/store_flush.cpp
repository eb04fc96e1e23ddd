// The main thread's time in CCUserDefault::flush for a saved-progress store of about
// 500 entries, against the whole durable write (backup, temporary file, fsync, rename,
// folder fsync) through the store and through ccSaveStore alone, which is what a flush
// cost the frame before the writer thread. The store lives below TMPDIR (default /tmp):
// point it at the disk whose fsync you want to measure. VQ_BENCH_TINY=1 shrinks the store.
#include "BenchRun.h"

#include "storage/CCStoreFiles.h"
#include "storage/CCUserDefault.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

int entryCount()
{
    return vqbench::tiny() ? 20 : 500;
}

// Scores, lock states, counters and timers, roughly as the saved progress holds them.
void fill(CCUserDefault* store)
{
    for (int i = 0; i < entryCount(); ++i) {
        const std::string key = "gameId[7]_VqP_Entry_" + std::to_string(i);
        switch (i % 4) {
        case 0:
            store->setStringForKey(key, "World " + std::to_string(i) + ":1234.5678 20 1 5 10 20;"
                                            + std::string(40, 'w'));
            break;
        case 1:
            store->setBoolForKey(key, i % 3 == 0);
            break;
        case 2:
            store->setIntegerForKey(key, i * 37);
            break;
        default:
            store->setStringForKey(key, std::to_string(i) + ":3:600:1718000000");
            break;
        }
    }
}

// One store in a fresh folder for the whole program.
class BenchStore {
public:
    BenchStore()
        : m_folder(std::filesystem::temp_directory_path() / ("vq-store-bench-" + std::to_string(::getpid())))
    {
        CCUserDefault::setStoreDirectory(m_folder);
        CCUserDefault* store = CCUserDefault::sharedUserDefault();
        fill(store);
        store->flush();
        store->waitForPendingWrite();
    }
    ~BenchStore()
    {
        CCUserDefault::purgeSharedUserDefault();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    std::filesystem::path m_folder;
};

CCUserDefault* benchStore()
{
    static BenchStore instance;
    return CCUserDefault::sharedUserDefault();
}

// Each iteration is a coin reward: one value changes, then the game saves.
// `afterFlush(state, store)` runs inside the timed loop.
template <typename AfterFlush>
void saveCoins(benchmark::State& state, AfterFlush afterFlush)
{
    CCUserDefault* store = benchStore();
    int coins = 0;
    for (auto _ : state) {
        store->setIntegerForKey("coins", ++coins);
        benchmark::DoNotOptimize(store->flush());
        afterFlush(state, *store);
    }
    store->waitForPendingWrite();
}

// Saves seconds apart: the writer is idle when the flush comes.
void BM_FlushWriterIdle(benchmark::State& state)
{
    saveCoins(state, [](benchmark::State& timing, CCUserDefault& store) {
        timing.PauseTiming();
        store.waitForPendingWrite();
        timing.ResumeTiming();
    });
}
BENCHMARK(BM_FlushWriterIdle)->Unit(benchmark::kMicrosecond);

// Saves faster than the disk: each flush replaces a snapshot not yet written while the
// writer thread competes for the processor.
void BM_FlushWriterBusy(benchmark::State& state)
{
    saveCoins(state, [](benchmark::State&, CCUserDefault&) {});
}
BENCHMARK(BM_FlushWriterBusy)->Unit(benchmark::kMicrosecond);

// The whole durable write as a caller that waits for it sees it.
void BM_FlushAndWait(benchmark::State& state)
{
    saveCoins(state, [](benchmark::State&, CCUserDefault& store) {
        benchmark::DoNotOptimize(store.waitForPendingWrite());
    });
}
BENCHMARK(BM_FlushAndWait)->Unit(benchmark::kMillisecond);

// The floor, and the frame's cost of a flush before the writer thread: the same
// entries written durably on the calling thread.
void BM_SaveStoreOnCallingThread(benchmark::State& state)
{
    benchStore();
    const std::filesystem::path file = CCUserDefault::getXMLFilePath();
    const std::filesystem::path floorFile = file.parent_path() / "Floor.xml";
    CCStoreEntries entries = ccLoadStore(file);
    int coins = 0;
    for (auto _ : state) {
        entries["coins"] = CCStoreValue{CCStoreType::Integer, std::to_string(++coins)};
        benchmark::DoNotOptimize(ccSaveStore(floorFile, entries));
    }
}
BENCHMARK(BM_SaveStoreOnCallingThread)->Unit(benchmark::kMillisecond);

} // namespace
