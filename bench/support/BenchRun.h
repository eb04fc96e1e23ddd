// What every benchmark program asks of its run: the CI size switch, a display, and
// milliseconds on the steady clock.
#pragma once

#include <chrono>
#include <vector>

namespace vqbench {

using Clock = std::chrono::steady_clock;

// The fixed time every program's frames step: the loops are not paced.
constexpr float kStep = 1.0f / 60.0f;

// True when VQ_BENCH_TINY is "1": CI runs each program once at a size that only proves
// it still works.
bool tiny();

// True when DISPLAY names an X display; without one the window benchmarks skip.
bool hasDisplay();

double millisecondsSince(Clock::time_point start);

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double median(std::vector<double> values);

} // namespace vqbench
