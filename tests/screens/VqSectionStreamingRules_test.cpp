/*
 * Tests the field's pure streaming rules directly, with no scene or controller. vqNextGameSpeed
 * performs one step of speed change between a minimum and a maximum, vqIsSectionCandidate decides
 * whether a level section may stream in at a distance, and vqUsableSectionWidth keeps only widths
 * that can add ground. The sections are bare models whose attributes are set by name.
 */
#include "screens/field/VqSectionStreamingRules.h"

#include "catalogue/screens/VqModelLevelSection.h"
#include "model/VqAttributeFundamental.h"

#include "ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using screen_test::setAttribute;

// Non-finite inputs for the width test.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(FieldGameSpeed, OneStepTowardItsLimits)
{
    // Traces: 3.0+0.1 gives 3.1; 9.95+0.1 is capped at 10; 1.0 is raised to the minimum 3; with
    // minimum 12 above maximum 10 the maximum wins; a slowdown takes 3.0 to 2.9, below the
    // minimum; 0.05-0.1 stops at 0.
    const struct {
        float speed, slowdown, increase, minimum, maximum, next;
    } cases[] = {
        {3.0f, 0.0f, 0.1f, 3.0f, 10.0f, 3.1f},  {9.95f, 0.0f, 0.1f, 3.0f, 10.0f, 10.0f},
        {1.0f, 0.0f, 0.1f, 3.0f, 10.0f, 3.0f},  {5.0f, 0.0f, 0.1f, 12.0f, 10.0f, 10.0f}, // the maximum wins
        {3.0f, 0.1f, 0.1f, 3.0f, 10.0f, 2.9f},  {0.05f, 0.1f, 0.1f, 3.0f, 10.0f, 0.0f}, // below the minimum
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(vqNextGameSpeed(c.speed, c.slowdown, c.increase, c.minimum, c.maximum), c.next) << c.speed;
    }
}

TEST(FieldGameSpeed, RisesToTheMaximumThenFallsToZeroAfterTheLastDeath)
{
    float speed = 3.0f;
    int steps = 0;
    // Climbing from 3 to 10 by 0.1 takes about 70 steps; the tolerance of 1 allows for float
    // rounding, and the cap of 1000 steps ends the loop if speed never gets there.
    for (; speed < 10.0f && steps < 1000; ++steps) {
        speed = vqNextGameSpeed(speed, 0.0f, 0.1f, 3.0f, 10.0f);
    }
    EXPECT_NEAR(steps, 70, 1);
    // At the maximum, another step with no slowdown stays at 10.
    EXPECT_EQ(vqNextGameSpeed(speed, 0.0f, 0.1f, 3.0f, 10.0f), 10.0f);
    for (steps = 0; speed > 0.0f && steps < 1000; ++steps) {
        const float before = speed;
        // With a slowdown of 0.1, each step loses about 0.1 until the last one, which may be
        // clamped to exactly 0; 10/0.1 gives about 100 steps.
        speed = vqNextGameSpeed(speed, 0.1f, 0.1f, 3.0f, 10.0f);
        ASSERT_TRUE(speed == 0.0f || std::fabs(before - speed - 0.1f) < 1e-4f) << before;
    }
    EXPECT_NEAR(steps, 100, 1);
}

// Makes a bare section named "S". Tests pass -1 as the end distance for sections without an end.
std::shared_ptr<VqModelLevelSection> section(float start, float end)
{
    auto model = std::make_shared<VqModelLevelSection>("S");
    setAttribute<VqAttributeFloat>(*model, "Start Distance", start);
    setAttribute<VqAttributeFloat>(*model, "End Distance", end);
    return model;
}

// The cases show that the start distance is inclusive and the end exclusive, that Solo is a
// candidate at 0 although its range is 1000-1001, that Init is never a candidate, that Muted
// overrides Solo, and that a cooldown of 2 excludes a section only when cooldowns are respected.
TEST(FieldSectionCandidates, DistanceRangeFlagsAndCooldowns)
{
    auto endless = section(0.0f, -1.0f);
    auto ranged = section(100.0f, 200.0f);
    auto solo = section(1000.0f, 1001.0f);
    setAttribute<VqAttributeBool>(*solo, "Solo", true);
    auto init = section(0.0f, -1.0f);
    setAttribute<VqAttributeBool>(*init, "Init Section", true);
    auto muted = section(0.0f, -1.0f);
    setAttribute<VqAttributeBool>(*muted, "Muted", true);
    auto soloMuted = section(0.0f, -1.0f);
    setAttribute<VqAttributeBool>(*soloMuted, "Solo", true);
    setAttribute<VqAttributeBool>(*soloMuted, "Muted", true);
    auto cooling = section(0.0f, -1.0f);
    cooling->cooldownCounter = 2;

    const struct {
        const char* name;
        const VqModelLevelSection& model;
        float distance;
        bool respectCooldowns, candidate;
    } cases[] = {
        {"endless at 0", *endless, 0.0f, true, true},      {"endless far", *endless, 1e6f, true, true},
        {"ranged before", *ranged, 99.0f, true, false},   {"ranged at start", *ranged, 100.0f, true, true},
        {"ranged inside", *ranged, 199.0f, true, true},    {"ranged at end", *ranged, 200.0f, true, false},
        {"solo anywhere", *solo, 0.0f, true, true},        {"init never", *init, 0.0f, true, false},
        {"muted never", *muted, 0.0f, true, false},        {"muted solo never", *soloMuted, 0.0f, true, false},
        {"cooling down", *cooling, 0.0f, true, false},     {"cooling, ignored", *cooling, 0.0f, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vqIsSectionCandidate(c.model, c.distance, c.respectCooldowns), c.candidate) << c.name;
    }
}

TEST(FieldSectionWidth, OnlyAFiniteWidthAboveZeroAddsGround)
{
    // Zero, negative, NaN and negative-infinity widths all give 0; a positive finite width such as
    // 512 is returned unchanged.
    for (const float width : {0.0f, -5.0f, kNaN, -kInf}) {
        auto model = section(0.0f, -1.0f);
        setAttribute<VqAttributeFloat>(*model, "Width", width);
        EXPECT_EQ(vqUsableSectionWidth(*model), 0.0f) << width;
    }
    auto model = section(0.0f, -1.0f);
    setAttribute<VqAttributeFloat>(*model, "Width", 512.0f);
    EXPECT_EQ(vqUsableSectionWidth(*model), 512.0f);
}

} // namespace
