#include "BenchRun.h"

#include <cstdlib>
#include <string>

namespace vqbench {

bool tiny()
{
    const char* value = std::getenv("VQ_BENCH_TINY");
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

} // namespace vqbench
