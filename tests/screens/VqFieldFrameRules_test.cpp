/*
 * Checks the pure helpers behind the field's frame effects: the smoothed frame time, the flash
 * opacity and the shake offset. Each test calls one free function directly, with no setup or
 * shared state, and feeds it ordinary, boundary and non-finite inputs.
 */
#include "screens/field/VqFieldFrameRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(FieldFrameSmoothing, MovesFivePercentTowardTheExcessAndNeverBeyondOneFourteenth)
{
    // From 0 with a 0.1 s frame, the result is 5% of the excess over 1/60 s: (0.1 − 0.01667) ×
    // 0.05 ≈ 0.00417.
    EXPECT_FLOAT_EQ(vqSmoothedFrameTime(0.0f, 0.1f), (0.1f - 1.0f / 60.0f) * 0.05f);
    // A frame of exactly 1/60 s has no excess, so the previous value only decays by 5%: 0.02 ×
    // 0.95 = 0.019.
    EXPECT_FLOAT_EQ(vqSmoothedFrameTime(0.02f, 1.0f / 60.0f), 0.02f * 0.95f);
    // A frame shorter than 1/60 s adds nothing, and a value of 0 stays at 0 rather than going
    // below it.
    EXPECT_EQ(vqSmoothedFrameTime(0.0f, 0.001f), 0.0f);
    // A NaN frame time leaves the value where it was.
    EXPECT_EQ(vqSmoothedFrameTime(0.0f, kNaN), 0.0f);

    float smoothed = 0.0f;
    // Ten seconds of 0.1 s frames; the comparison is made in double so that even a slight excess
    // over the float cap fails.
    for (int frame = 0; frame < 600; ++frame) {
        smoothed = vqSmoothedFrameTime(smoothed, 0.1f);
        ASSERT_LE(static_cast<double>(smoothed), static_cast<double>(1.0f / 14.0f)) << frame;
    }
    // After 600 frames the value sits exactly on the cap, the float nearest to 1/14.
    EXPECT_EQ(smoothed, static_cast<float>(1.0 / 14.0));
    // An infinite frame reaches the cap in one step instead of turning the value infinite.
    EXPECT_EQ(vqSmoothedFrameTime(0.0f, kInf), static_cast<float>(1.0 / 14.0));
}

TEST(FieldFrameFlash, OpacityFollowsTheShareOfTimeLeft)
{
    // Each case gives the time left, the flash's duration and the expected opacity out of 255. For
    // example, 0.25 of 0.5 is 127.5, which comes out as 127. Time left beyond the duration is held
    // at 255, and a zero or non-finite duration gives 0.
    const struct {
        float timeLeft, duration;
        int opacity;
    } cases[] = {
        {0.5f, 0.5f, 255}, {0.25f, 0.5f, 127}, {0.001f, 0.5f, 0}, {0.0f, 0.5f, 0},   {-0.1f, 0.5f, 0},
        {0.5f, 0.0f, 0},   {kNaN, 0.5f, 0},    {0.5f, kNaN, 0},   {kInf, kInf, 0},   {1.0f, 0.5f, 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vqFlashOpacity(c.timeLeft, c.duration), c.opacity) << c.timeLeft << " of " << c.duration;
    }
}

TEST(FieldFrameShake, AmplitudeHoldsForAllButTheLastSecondThenFades)
{
    float largestEarly = 0.0f;
    float largestLate = 0.0f;
    // t counts down from 2 s in frame steps; until 1 s is left the offset may reach 70 points, and
    // after that its bound shrinks in proportion to t.
    for (float t = 2.0f; t > 0.0f; t -= 1.0f / 60.0f) {
        const CCPoint offset = vqShakeOffset(t);
        const float size = std::max(std::fabs(offset.x), std::fabs(offset.y));
        ASSERT_LE(size, 70.0f * std::min(t, 1.0f) + 1e-3f) << t;
        (t > 1.0f ? largestEarly : largestLate) = std::max(t > 1.0f ? largestEarly : largestLate, size);
    }
    EXPECT_GT(largestEarly, 10.0f); // the noise really moves the scene
    // The same time always gives the same offset, so the shake depends on t alone.
    EXPECT_EQ(vqShakeOffset(0.75f), vqShakeOffset(0.75f));
    // At whole noise cells the offset is 0: (0.5 + 200) × 16 and (0.5 + 150) × 16 are integers.
    EXPECT_EQ(vqShakeOffset(0.5f), CCPoint(0.0f, 0.0f));
    // With no time left, the scene is not displaced.
    EXPECT_EQ(vqShakeOffset(0.0f), CCPoint(0.0f, 0.0f));
}

} // namespace
