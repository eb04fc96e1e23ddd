/*
 * Reads the benchmark switches from the environment and gives times in milliseconds and medians of
 * samples.
 */
#include "BenchRun.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace vqbench {

bool tiny()
{
    const char* value = std::getenv("VQ_BENCH_TINY");
    // Only the exact text "1" turns the small size on; "true", "yes" or an empty value keep the
    // full size.
    return value != nullptr && std::string(value) == "1";
}

bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // The sort works on its own copy; {4, 1, 3, 2} becomes {1, 2, 3, 4}, n = 4, so the result is
    // (2 + 3) / 2 = 2.5.
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace vqbench
