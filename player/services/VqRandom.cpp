/*
 * One shared generator state, advanced atomically by vqRandom and overwritten by vqSeedRandom;
 * each draw returns bits 16 to 30 of the new state.
 */
#include "services/VqRandom.h"

#include <atomic>
#include <cstdint>

namespace {

std::atomic<std::uint32_t> g_state{1};

// The classic 15-bit linear congruential generator.
std::uint32_t nextState(std::uint32_t state)
{
    return state * 214013u + 2531011u;
}

} // namespace

int vqRandom()
{
    std::uint32_t current = g_state.load(std::memory_order_relaxed);
    std::uint32_t next = nextState(current);
    // On failure `current` is reloaded with the state another thread left, so the step is
    // recomputed from it and each call takes its own state.
    while (!g_state.compare_exchange_weak(current, next, std::memory_order_relaxed)) {
        next = nextState(current);
    }
    return static_cast<int>((next >> 16) & kVqRandomMax);
}

void vqSeedRandom(unsigned int seed)
{
    g_state.store(seed, std::memory_order_relaxed);
}
