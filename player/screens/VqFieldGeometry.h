// Small geometry the game field and its objects share: the one-dimensional gradient noise
// that shakes the screen, and the foot of a perpendicular on a line. Pure functions; the
// noise tables are drawn from the player's random helper once per run.
#pragma once

#include "base/CCGeometry.h"

#include <array>

// The permutation and gradients one noise function is evaluated over.
struct VqNoiseTables {
    std::array<int, 256> permutation{};
    // In [-1, 1) in steps of 1/256.
    std::array<double, 256> gradient{};
};

// New tables from the next values of vqRandom.
VqNoiseTables makeNoiseTables();
// Gradient noise at `x` over `tables`: 0 at every integer, within [-1, 1], and 0 for
// input that is not finite.
double noise1(const VqNoiseTables& tables, double x);
// The same over the run's tables, drawn on the first call and kept.
double noise1(double x);

// The point of the line through `a` and `b` closest to `p`. A vertical line is taken as
// a very steep one, so the answer is close rather than exact.
CCPoint closestPointOnLine(const CCPoint& a, const CCPoint& b, const CCPoint& p);
