/*
 * Backs the clocks with two function-local statics: a fixed wall time that takes precedence over
 * std::time while set, and a tick source that takes precedence over the steady clock while it
 * holds a function.
 */
#include "services/VqClock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace {

std::optional<std::int64_t>& fixedNow()
{
    static std::optional<std::int64_t> now;
    return now;
}

std::function<std::int64_t()>& tickSource()
{
    static std::function<std::int64_t()> source;
    return source;
}

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kVqTicksPerSecond>>;

} // namespace

std::int64_t vqNow()
{
    if (fixedNow()) {
        return *fixedNow();
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

void vqSetNow(std::optional<std::int64_t> seconds)
{
    fixedNow() = seconds;
}

std::int64_t vqMonotonicTicks()
{
    if (tickSource()) {
        return tickSource()();
    }
    // The steady clock's epoch is unspecified, so only differences between ticks carry meaning;
    // duration_cast truncates to whole 100-nanosecond ticks.
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void vqSetMonotonicTicks(std::function<std::int64_t()> source)
{
    tickSource() = std::move(source);
}
