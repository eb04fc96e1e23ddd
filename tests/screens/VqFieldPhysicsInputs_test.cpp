// What the field's world may take: NaN and infinite gravity or time scales give the
// defaults, values past the limits are held there, usable ones pass unchanged.
#include "screens/field/VqFieldPhysicsInputs.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(FieldPhysicsInputs, GravityComponentsThatAreNoNumberTakeTheDefaultsAndHugeOnesTheLimit)
{
    const struct {
        CCPoint wanted;
        CCPoint used;
    } cases[] = {
        {{0.0f, -10.0f}, {0.0f, -10.0f}},        {{kNaN, -30.0f}, {0.0f, -30.0f}},
        {{kInf, -30.0f}, {0.0f, -30.0f}},        {{5.0f, -kInf}, {5.0f, -50.0f}},
        {{-kInf, kNaN}, {0.0f, -50.0f}},         {{0.0f, -1.0e30f}, {0.0f, -kVqGravityLimit}},
        {{3.0e38f, 2.0f}, {kVqGravityLimit, 2.0f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vqWorldGravity(c.wanted), c.used) << c.wanted.x << ", " << c.wanted.y;
    }
}

TEST(FieldPhysicsInputs, TimeScaleThatIsNoNumberStepsAsOneAndStaysWithinItsRange)
{
    const struct {
        float wanted;
        float used;
    } cases[] = {
        {0.5f, 0.5f}, {0.0f, 0.0f}, {kNaN, 1.0f}, {kInf, 1.0f}, {-kInf, 1.0f}, {-2.0f, 0.0f}, {1.0e9f, kVqTimeScaleLimit},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vqStepTimeScale(c.wanted), c.used) << c.wanted;
    }
}

} // namespace
