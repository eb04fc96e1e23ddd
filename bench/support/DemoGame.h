// The demo game (tools/demo) packed by tools/vqpack, for the benchmarks that run the
// whole player on it under a display.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace vqbench {

// Packs the demo into `folder`/`name` (with the writer's `options` after "--package",
// each with a leading space), points XDG_DATA_HOME at `folder`/data-home and SDL's audio
// at its dummy driver, and returns the game's folder. Empty, with the benchmark skipped,
// without a display or when the packing fails.
std::filesystem::path packDemoGame(benchmark::State& state, const std::filesystem::path& folder,
                                   const std::string& name = "demo", const std::string& options = "");

} // namespace vqbench
