// The player's one source of random numbers: values 0..32767 on every platform, so no
// game logic depends on the C library's RAND_MAX. Thread-safe.
#pragma once

constexpr int kVqRandomMax = 32767;

// The next value in 0..kVqRandomMax.
int vqRandom();
// Restarts the sequence; the same seed gives the same sequence.
void vqSeedRandom(unsigned int seed);
// A value in [0, 1].
inline float vqRandomUnit() { return static_cast<float>(vqRandom()) / kVqRandomMax; }
