/*
 * Packs the demo game by running the vqpack tool through the shell, for benchmarks that start the
 * whole player.
 */
#include "DemoGame.h"

#include "BenchRun.h"

#include <cstdlib>
#include <string>

namespace vqbench {

std::filesystem::path packDemoGame(benchmark::State& state, const std::filesystem::path& folder,
                                   const std::string& name, const std::string& options)
{
    if (!hasDisplay()) {
        state.SkipWithError("no display");
        return {};
    }
    // The overwrite flag 1 replaces any value already set. Both variables stay set in this process
    // and pass to every child it spawns later, such as the players that runStampedChild starts
    // with environ.
    std::filesystem::create_directories(folder / "data-home");
    ::setenv("XDG_DATA_HOME", (folder / "data-home").c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path game = folder / name;
    // The game path is single-quoted for the shell, and all output goes to /dev/null, so only the
    // exit status tells whether packing worked.
    const std::string command = std::string(VQ_PYTHON " " VQ_SOURCE_DIR "/tools/vqpack/vqpack.py " VQ_SOURCE_DIR
                                            "/tools/demo/demo.json '") +
                                game.string() + "' --package" + options + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        state.SkipWithError("the demo could not be packed");
        return {};
    }
    return game;
}

} // namespace vqbench
