// The program's clocks, each one a test can set: the wall clock of saved progress
// (refill timers), seconds since 1970 from the C library, and a monotonic clock in
// 100-nanosecond ticks for short windows of play time (damage invulnerability), which a
// clock change while the game runs must not shift.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

std::int64_t vqNow();
// Fixes the time vqNow answers (tests); std::nullopt hands it back to the C library.
void vqSetNow(std::optional<std::int64_t> seconds);

// Ticks per second of vqMonotonicTicks.
inline constexpr std::int64_t kVqTicksPerSecond = 10'000'000;

std::int64_t vqMonotonicTicks();
// Replaces the source vqMonotonicTicks reads (tests: a count that follows their fixed
// frame time); an empty function hands it back to the system's steady clock.
void vqSetMonotonicTicks(std::function<std::int64_t()> source);
