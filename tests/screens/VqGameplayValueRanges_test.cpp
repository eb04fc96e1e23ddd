/*
 * Tests vqCheckedValue. It holds a float or a point to a named range and gives the fallback for
 * NaN or infinite values. It also logs each replacement once for each attribute and model pair
 * passed to it, and a usable value is never logged. The second test captures stderr and compares
 * the exact lines.
 */
#include "screens/VqGameplayValueRanges.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(GameplayValueRanges, ACheckedValueIsHeldToItsRangeAndNoNumberTakesTheFallback)
{
    // The cases show the drag range as −1 to 1. A huge finite value is held at the bound (−1e30
    // gives −1), while an infinity takes the fallback 0.25 instead of the bound.
    const struct {
        float wanted;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {-1.0f, -1.0f}, {3.0f, 1.0f}, {-1e30f, -1.0f}, {kInf, 0.25f}, {-kInf, 0.25f},
                 {kNaN, 0.25f}};
    for (const auto& c : cases) {
        EXPECT_EQ(vqCheckedValue(c.wanted, 0.25f, kVqDragRange, {"Velocity Drag", "Table"}), c.expected) << c.wanted;
    }
    // x is NaN and takes the fallback's 7, while y = 2e4 is held to kVqForceLimit.
    const CCPoint point = vqCheckedValue(CCPoint(kNaN, 2e4f), CCPoint(7, 8), kVqForceRange, {"Gravity", "Table"});
    EXPECT_EQ(point, CCPoint(7, kVqForceLimit)) << "each component on its own";
}

// Once for each attribute of each model: a value asked for every frame logs one line.
TEST(GameplayValueRanges, AReplacementIsLoggedOnceForEachSourceAndAUsableValueNever)
{
    testing::internal::CaptureStderr();
    // World 1's first replacement is logged; the next call for the same source is silent even
    // though its value differs.
    vqCheckedValue(2.5f, 1.0f, kVqDragRange, {"Camera Smooth", "World 1"});
    vqCheckedValue(3.5f, 1.0f, kVqDragRange, {"Camera Smooth", "World 1"});
    // A usable value from World 2 logs nothing, so the NaN that follows is still World 2's first
    // replacement.
    vqCheckedValue(0.5f, 1.0f, kVqDragRange, {"Camera Smooth", "World 2"});
    vqCheckedValue(kNaN, 1.0f, kVqDragRange, {"Camera Smooth", "World 2"});
    // A different attribute of the same world is a new source and is logged.
    vqCheckedValue(CCPoint(0, -kInf), CCPoint(0, -50), kVqForceRange, {"Gravity", "World 2"});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "\"Camera Smooth\" of 'World 1' is 2.5; 1 is used\n"
                   "\"Camera Smooth\" of 'World 2' is nan; 1 is used\n"
                   "\"Gravity\" of 'World 2' is (0, -inf); (0, -50) is used\n");
}

} // namespace
