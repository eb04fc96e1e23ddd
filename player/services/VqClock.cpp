#include "services/VqClock.h"

#include <ctime>

namespace {

std::optional<std::int64_t>& fixedNow()
{
    static std::optional<std::int64_t> now;
    return now;
}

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
