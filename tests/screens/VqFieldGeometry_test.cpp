/*
 * Tests the one-dimensional gradient noise, the tables it reads and the closest point on a line.
 * Tables come from a generator reseeded with 7, so every test reads tables built from the same
 * seed. A truncating reference noise serves as the expected value where x + 4096 is not negative,
 * and other tests cover the inputs below that offset and the non-finite ones.
 */
#include "screens/VqFieldGeometry.h"

#include "services/VqRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The noise as first written, with a truncating cell: sound wherever x + 4096 >= 0.
double truncatingNoise(const VqNoiseTables& tables, double x)
{
    // The 4096 offset keeps moderate negative inputs on the non-negative side, where truncating to
    // int equals flooring.
    const double t = x + 4096.0;
    const int i = static_cast<int>(t);
    // For t ≥ 0 both cell indices fall in 0..255, wrapping from 255 back to 0.
    const int b0 = i % 256;
    const int b1 = (b0 + 1) % 256;
    const double f = t - i;
    // u and v are the gradient lines from the cell's left and right ends; v is measured from the
    // right end, hence f − 1.
    const double u = f * tables.gradient[tables.permutation[b0]];
    const double v = (f - 1.0) * tables.gradient[tables.permutation[b1]];
    // Smoothstep 3f² − 2f³ has zero slope at both ends, so neighbouring cells join smoothly; at f
    // = 0 the result is u = 0.
    const double s = f * f * (3.0 - 2.0 * f);
    return u + s * (v - u);
}

VqNoiseTables seededTables()
{
    // Reseeding before each build means that tables made by different tests start from the same
    // seed.
    vqSeedRandom(7);
    return makeNoiseTables();
}

TEST(FieldGeometryTest, NoiseTablesAreAPermutationAndGradientsInRange)
{
    const VqNoiseTables tables = seededTables();
    // Marks each permutation entry; at() fails on an entry outside 0..255, and 256 distinct marks
    // prove that every value appears once.
    std::vector<bool> seen(256, false);
    for (int i = 0; i < 256; ++i) {
        seen.at(tables.permutation[i]) = true;
        EXPECT_GE(tables.gradient[i], -1.0);
        EXPECT_LT(tables.gradient[i], 1.0);
        // Each gradient is a whole multiple of 1/256 in [−1, 1).
        EXPECT_EQ(tables.gradient[i] * 256.0, std::floor(tables.gradient[i] * 256.0));
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
}

TEST(FieldGeometryTest, NoiseStaysInRangeForAnyInputAndIsZeroAtIntegers)
{
    const VqNoiseTables tables = seededTables();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The inputs include values far below the offset, huge values, −4097.5 just below the offset,
    // and the non-finite values.
    for (double x : {-5000.3, -1e6, -1e6 + 0.5, 1e12, 1e12 + 0.25, 0.5, 3.25, -4097.5, nan, infinity, -infinity}) {
        const double value = noise1(tables, x);
        EXPECT_GE(value, -1.0) << x;
        EXPECT_LE(value, 1.0) << x;
    }
    // Integers give 0, even those far below the offset.
    for (double x : {0.0, 1.0, 17.0, -5000.0, -1e6, 1e12}) {
        EXPECT_EQ(noise1(tables, x), 0.0) << x;
    }
    EXPECT_EQ(noise1(tables, nan), 0.0);
    EXPECT_EQ(noise1(tables, infinity), 0.0);
}

TEST(FieldGeometryTest, NoiseIsUnchangedWhereTheOffsetTimeIsNotNegative)
{
    const VqNoiseTables tables = seededTables();
    // These inputs all keep x + 4096 ≥ 0; −4095.9 lies just above the limit.
    for (double x : {0.5, 3.25, 200.7, -4095.9, -100.125, 123456.75}) {
        EXPECT_DOUBLE_EQ(noise1(tables, x), truncatingNoise(tables, x)) << x;
    }
    EXPECT_NE(noise1(tables, 0.5), 0.0) << "not flat between integers";
}

TEST(FieldGeometryTest, NoiseBelowTheOffsetIsContinuousAcrossCells)
{
    const VqNoiseTables tables = seededTables();
    // Each side of a cell boundary tends to 0: no jump where truncation would flip cells.
    for (double boundary : {-5000.0, -4097.0, -1e6}) {
        EXPECT_NEAR(noise1(tables, boundary - 1e-7), 0.0, 1e-6) << boundary;
        EXPECT_NEAR(noise1(tables, boundary + 1e-7), 0.0, 1e-6) << boundary;
    }
}

TEST(FieldGeometryTest, TheRunsNoiseIsTheSameForTheSameInput)
{
    EXPECT_EQ(noise1(3216.4), noise1(3216.4));
    // The run-wide noise is also 0 at an integer.
    EXPECT_EQ(noise1(12.0), 0.0);
}

TEST(FieldGeometryTest, ClosestPointOnLine)
{
    struct Case {
        CCPoint a, b, p, expected;
    };
    // The line runs through a and b and is not clamped to the segment. Take (0,0)–(10,10) with p =
    // (0,10): t = 100 / 200 = 0.5, which gives the foot (5,5). The third case's foot lies far past
    // b.
    const std::vector<Case> cases = {
        {{0, 0}, {1, 0}, {0, 1}, {0, 0}},
        {{0, 0}, {10, 10}, {0, 10}, {5, 5}},
        {{-3, 2}, {5, 2}, {100, -7}, {100, 2}},
        {{0, 0}, {0, 1}, {5, 0.5f}, {0, 0.5f}}, // vertical: close enough
    };
    for (const Case& c : cases) {
        const CCPoint foot = closestPointOnLine(c.a, c.b, c.p);
        EXPECT_NEAR(foot.x, c.expected.x, 1e-3) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(foot.y, c.expected.y, 1e-3) << c.p.x << "," << c.p.y;
    }
}

} // namespace
