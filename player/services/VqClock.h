// The wall clock of saved progress (refill timers): seconds since 1970 from the C
// library, unless a test has set the time.
#pragma once

#include <cstdint>
#include <optional>

std::int64_t vqNow();
// Fixes the time vqNow answers (tests); std::nullopt hands it back to the C library.
void vqSetNow(std::optional<std::int64_t> seconds);
