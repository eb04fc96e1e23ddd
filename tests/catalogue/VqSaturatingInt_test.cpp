/*
 * Checks that saturatingInt turns any float into an int without overflow. NaN gives 0, values
 * beyond either end (infinities included) clamp to INT_MAX or INT_MIN, and the rest truncate
 * toward zero, so 2.9 gives 2 and -2.9 gives -2.
 */
#include "catalogue/VqSaturatingInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

TEST(SaturatingIntTest, FileFloatsBecomeIntsWithoutUndefinedBehaviour)
{
    struct Case {
        float value;
        int expected;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e20f, INT_MAX},
        {-1e20f, INT_MIN},
        {3e9f, INT_MAX},
        {std::numeric_limits<float>::infinity(), INT_MAX},
        {-std::numeric_limits<float>::infinity(), INT_MIN},
        {2.9f, 2},
        {-2.9f, -2},
        {0.0f, 0},
        {2147483520.0f, 2147483520}, // the largest float below 2^31 still fits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saturatingInt(c.value), c.expected) << c.value;
    }
}

} // namespace
