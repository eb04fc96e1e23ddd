#include "screens/VqFieldGeometry.h"

#include "services/VqRandom.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kTableSize = 256;
// Moves the input off zero so that small negative times fall in the same cells as ever.
constexpr double kInputOffset = 4096.0;

// A cell number brought into 0..255, whatever its sign or size.
int tableIndex(double cell)
{
    const double wrapped = std::fmod(cell, static_cast<double>(kTableSize));
    const int index = static_cast<int>(wrapped);
    return index < 0 ? index + kTableSize : index;
}

} // namespace

VqNoiseTables makeNoiseTables()
{
    VqNoiseTables tables;
    for (int i = 0; i < kTableSize; ++i) {
        tables.permutation[i] = i;
        tables.gradient[i] = static_cast<double>(vqRandom() % 512 - 256) / 256.0;
    }
    for (int i = kTableSize - 1; i > 0; --i) {
        std::swap(tables.permutation[i], tables.permutation[vqRandom() % kTableSize]);
    }
    return tables;
}

double noise1(const VqNoiseTables& tables, double x)
{
    const double t = x + kInputOffset;
    if (!std::isfinite(t)) {
        return 0.0;
    }
    // floor, not truncation: below the offset truncation would step the wrong way and
    // give negative indices.
    const double cell = std::floor(t);
    const int b0 = tableIndex(cell);
    const int b1 = (b0 + 1) % kTableSize;
    const double f = t - cell;
    const double u = f * tables.gradient[tables.permutation[b0]];
    const double v = (f - 1.0) * tables.gradient[tables.permutation[b1]];
    const double s = f * f * (3.0 - 2.0 * f);
    return u + s * (v - u);
}

double noise1(double x)
{
    static const VqNoiseTables tables = makeNoiseTables();
    return noise1(tables, x);
}

CCPoint closestPointOnLine(const CCPoint& a, const CCPoint& b, const CCPoint& p)
{
    // The nudge keeps the slope finite for a vertical line.
    const double ax = static_cast<double>(a.x) + 0.00001;
    const double k = (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - ax);
    const double c = a.y - k * ax;
    const double denominator = k * k + 1.0;
    return {static_cast<float>((k * p.y + p.x - c * k) / denominator),
            static_cast<float>((k * k * p.y + k * p.x + c) / denominator)};
}
