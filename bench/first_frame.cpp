// Time from process start to the first presented frame of the loading screen, for the
// player on the demo game (packed here by tools/vqpack), against a floor measured in the
// same run: a bare program that initialises SDL, opens the window with its GL context and
// presents one cleared frame. Each sample is a fresh process: this program runs itself
// again with "--first-frame-child=player|floor DIR OUT", the child writes its time
// stamps (steady clock, shared by all processes) to OUT and ends. Player and floor
// samples alternate. The player's time splits into exec to main, main to its first
// frame (start-up load, window and GL) and the frames up to the one that shows the
// loading screen (first draw). Skips without a DISPLAY; VQ_BENCH_TINY=1 takes one
// sample of each.
#include "BenchRun.h"
#include "DemoGame.h"
#include "FreshProcess.h"

#include "desktop/GameLocation.h"
#include "desktop/StartupRoad.h"

#include "platform/CCEGLView.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vqbench::median;
using vqbench::nowNs;
using vqbench::tiny;
using vqbench::writeStamps;

constexpr char kChildFlag[] = "--first-frame-child=";

int floorChild(const char* out)
{
    const long long atMain = nowNs();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1136, 640,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        return 1;
    }
    const long long windowReady = nowNs();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    writeStamps(out, {atMain, windowReady, nowNs()});
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The first scene runs from the end of the first frame, so the loading screen is drawn
// in the second frame and has been presented when the third begins. A fixed frame time
// turns the loop's pacing off: its sleep after the second frame would otherwise count,
// and the one after the first (up to a frame interval the shipped program waits) is left
// out, since it is no work.
int playerChild(const char* gameDir, const char* out)
{
    const long long atMain = nowNs();
    std::vector<long long> stamps{atMain};
    VqStartupDriver driver;
    driver.fixedDeltaTime = vqbench::kStep;
    driver.onFrame = [&stamps, out](const VqStartupFrame& frame) {
        if (frame.number == 1 || frame.number == 3) {
            stamps.push_back(nowNs());
        }
        if (frame.number == 3) {
            writeStamps(out, stamps);
            CCEGLView::postMessage(kCCMessageClose);
        }
    };
    if (::chdir(gameDir) != 0) {
        return 1;
    }
    return runStartupRoad(VqGameLocation{gameDir, true}, driver);
}

struct Sample {
    double totalMs = 0.0;
    std::vector<double> partsMs;
};

// Runs a child of `kind` and returns its times from the spawn on; false on failure.
bool sample(const std::string& kind, const fs::path& gameDir, const fs::path& out, Sample& result)
{
    const std::vector<long long> stamps =
        vqbench::runStampedChild({kChildFlag + kind, gameDir.string(), out.string()}, out);
    if (stamps.size() < 3) {
        return false;
    }
    result.totalMs = static_cast<double>(stamps.back() - stamps.front()) / 1e6;
    result.partsMs = vqbench::millisecondsBetween(stamps);
    return true;
}

void BM_FirstFrame(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / ("vq-bench-first-frame-" + std::to_string(getpid()));
    const fs::path game = vqbench::packDemoGame(state, dir);
    if (game.empty()) {
        return;
    }
    const int samples = tiny() ? 1 : 12;
    std::vector<double> player, floor, toMain, toFirstFrame, firstDraw, floorWindow, floorClear;
    for (auto _ : state) {
        for (int i = 0; i < samples; ++i) {
            Sample p, f;
            if (!sample("player", game, dir / "stamps", p) || !sample("floor", game, dir / "stamps", f)) {
                state.SkipWithError("a child process failed");
                fs::remove_all(dir);
                return;
            }
            player.push_back(p.totalMs);
            toMain.push_back(p.partsMs[0]);
            toFirstFrame.push_back(p.partsMs[1]);
            firstDraw.push_back(p.partsMs[2]);
            floor.push_back(f.totalMs);
            floorWindow.push_back(f.partsMs[1]);
            floorClear.push_back(f.partsMs[2]);
        }
    }
    state.counters["player_ms"] = median(player);
    state.counters["floor_ms"] = median(floor);
    state.counters["player_over_floor"] = median(player) / median(floor);
    state.counters["exec_to_main_ms"] = median(toMain);
    state.counters["load_window_gl_ms"] = median(toFirstFrame);
    state.counters["first_draw_ms"] = median(firstDraw);
    state.counters["floor_window_gl_ms"] = median(floorWindow);
    state.counters["floor_clear_ms"] = median(floorClear);
    fs::remove_all(dir);
}

BENCHMARK(BM_FirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strncmp(argv[1], kChildFlag, std::strlen(kChildFlag)) == 0) {
        const std::string kind = argv[1] + std::strlen(kChildFlag);
        return kind == "floor" ? floorChild(argv[3]) : playerChild(argv[2], argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
