// Time from process start to the start menu on the screen, for the player on the demo game
// packed with AES (AE-2) entries against the same game packed without encryption, each
// sample a fresh process (this program runs itself again with
// "--start-menu-child=DIR OUT"), the two kinds alternating. The encrypted package pays a
// key derivation per entry, which the loader spreads over its key pool's workers (one
// per core); the floor of the encrypted start is the plain start plus every entry's
// derivation divided by that many workers, measured here in the same run. Counters: the
// medians, aes_over_plain (the goal: at most 1.3 on 8 cores), aes_over_floor, and the
// parts of the floor. The window is the display's (Xvfb in CI); skips without a
// DISPLAY. VQ_BENCH_TINY=1 takes one sample of each.
#include "BenchRun.h"
#include "DemoGame.h"
#include "FreshProcess.h"

#include "desktop/GameLocation.h"
#include "desktop/StartupRoad.h"
#include "model/VqArchiveReader.h"
#include "model/VqArchiveReaderAes.h"
#include "model/VqArchiveReaderKeyPool.h"
#include "model/VqModelController.h"
#include "model/VqStoredPassword.h"
#include "screens/VqPScreenUi.h"
#include "services/VqLoadingMark.h"

#include "platform/CCEGLView.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zip.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vqbench::median;
using vqbench::nowNs;

constexpr char kChildFlag[] = "--start-menu-child";
constexpr char kPackagePath[] = "data/data.pkg";

// The loading screen has given way to a menu of the game, which has been drawn once.
bool startMenuIsUp()
{
    const auto* menu = dynamic_cast<const VqPScreenUi*>(VqPScreen::runningScreen());
    return vqIsLoadingFinished() && menu != nullptr && !menu->isLoadingScreen();
}

// A fixed frame time turns the loop's pacing off, so the samples hold no sleeps.
int playerChild(const char* gameDir, const char* out)
{
    std::vector<long long> stamps{nowNs()};
    VqStartupDriver driver;
    driver.fixedDeltaTime = vqbench::kStep;
    driver.onFrame = [&stamps, out](const VqStartupFrame&) {
        if (stamps.size() == 1 && startMenuIsUp()) {
            stamps.push_back(nowNs());
            vqbench::writeStamps(out, stamps);
            CCEGLView::postMessage(kCCMessageClose);
        }
    };
    if (::chdir(gameDir) != 0) {
        return 1;
    }
    return runStartupRoad(VqGameLocation{gameDir, true}, driver);
}

// Milliseconds from the spawn to the start menu; negative when the child failed.
double startMenuMs(const fs::path& game, const fs::path& out)
{
    const std::vector<long long> stamps = vqbench::runStampedChild({kChildFlag, game.string(), out.string()}, out);
    return stamps.size() == 3 ? static_cast<double>(stamps.back() - stamps.front()) / 1e6 : -1.0;
}

// The key sizes of the package's AES entries, one per entry.
std::vector<unsigned> aesEntryKeyBits(const fs::path& package)
{
    int error = 0;
    zip_t* archive = zip_open(package.c_str(), ZIP_RDONLY, &error);
    std::vector<unsigned> keyBits;
    if (archive == nullptr) {
        return keyBits;
    }
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat);
        if (const std::optional<VqWinZipAesEntry> entry = VqArchiveReader::winZipAesEntry(stat)) {
            keyBits.push_back(entry->keyBits);
        }
    }
    zip_discard(archive);
    return keyBits;
}

// Every AES entry's key derived once on this thread, in milliseconds.
double derivationsMs(const std::vector<unsigned>& keyBits)
{
    const std::string password = VqModelController::unscramblePassword(kStoredPackagePassword);
    const std::array<unsigned char, 16> salt{};
    const vqbench::Clock::time_point start = vqbench::Clock::now();
    for (const unsigned bits : keyBits) {
        benchmark::DoNotOptimize(deriveWinZipAesKeys(password, std::span(salt).first(winZipAesSaltSize(bits)), bits));
    }
    return vqbench::millisecondsSince(start);
}

void BM_StartMenu(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / ("vq-bench-start-menu-" + std::to_string(getpid()));
    const fs::path aes = vqbench::packDemoGame(state, dir, "aes", " --ae2");
    const fs::path plain = aes.empty() ? fs::path() : vqbench::packDemoGame(state, dir, "plain", " --plain");
    if (plain.empty()) {
        fs::remove_all(dir);
        return;
    }
    const int samples = vqbench::tiny() ? 1 : 9;
    std::vector<double> aesMs, plainMs;
    for (auto _ : state) {
        for (int i = 0; i < samples; ++i) {
            aesMs.push_back(startMenuMs(aes, dir / "stamps"));
            plainMs.push_back(startMenuMs(plain, dir / "stamps"));
            if (aesMs.back() < 0 || plainMs.back() < 0) {
                state.SkipWithError("a child process failed");
                fs::remove_all(dir);
                return;
            }
        }
    }
    const std::vector<unsigned> keyBits = aesEntryKeyBits(aes / kPackagePath);
    const unsigned workers = VqArchiveReaderKeyPool::workerCount();
    const double spreadDerivationsMs = derivationsMs(keyBits) / workers;
    const double floorMs = median(plainMs) + spreadDerivationsMs;
    state.counters["aes_ms"] = median(aesMs);
    state.counters["plain_ms"] = median(plainMs);
    state.counters["aes_over_plain"] = median(aesMs) / median(plainMs);
    state.counters["aes_entries"] = static_cast<double>(keyBits.size());
    state.counters["workers"] = workers;
    state.counters["derivations_over_workers_ms"] = spreadDerivationsMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["aes_over_floor"] = median(aesMs) / floorMs;
    fs::remove_all(dir);
}

BENCHMARK(BM_StartMenu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) {
        return playerChild(argv[2], argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
