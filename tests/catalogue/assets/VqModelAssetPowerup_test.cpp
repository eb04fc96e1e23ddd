/*
 * Tests how the power-up asset turns its editor attributes into a VqPowerupGameplayOverrides
 * record. Values are set by attribute name and class through attributeOf, then gameplayOverrides
 * is read back and compared field by field, with each unit scaling worked in the tables. Further
 * tests cover the "Ground Threshold" override, which counts only once a file clears its empty
 * mark. They also cover the hand-off through the catalogue's applyPowerupOverrides hook and the
 * saturating conversion of rewards and chance to integers.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/assets/VqModelAssetPowerup.h"
#include "model/VqMessagePack.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using PowerupAssetTest = CatalogueTest;

// Looks an attribute up by name and class. A failed lookup is reported as a test failure that
// names the attribute.
template <class A>
A& attributeOf(VqModel& model, const std::string& name)
{
    A* attribute = model.attributeOfClass<A>(name);
    EXPECT_NE(attribute, nullptr) << name;
    return *attribute;
}

void setFloat(VqModel& model, const std::string& name, float value)
{
    attributeOf<VqAttributeFloat>(model, name).setValue(value);
}

TEST_F(PowerupAssetTest, OverridesAreScaledIntoTheRunningSettingsUnits)
{
    auto powerup = VqModelController::createModel<VqModelAssetPowerup>();
    EXPECT_EQ(powerup->name(), "Powerup");
    // Each point pair has its own scale: Max Speed is divided by 3 (30,60 to 10,20), Jump Force by
    // 4 (8,40 to 2,10), Bounce Force by 2 (4,6 to 2,3) and Air Drag by 100 (50,200 to 0.5,2).
    // Gravity passes unchanged.
    attributeOf<VqAttributePoint>(*powerup, "Max Speed").setValue(CCPoint(30, 60), true);
    attributeOf<VqAttributePoint>(*powerup, "Gravity").setValue(CCPoint(1, -9), true);
    attributeOf<VqAttributePoint>(*powerup, "Jump Force").setValue(CCPoint(8, 40), true);
    attributeOf<VqAttributePoint>(*powerup, "Bounce Force").setValue(CCPoint(4, 6), true);
    attributeOf<VqAttributePoint>(*powerup, "Air Drag").setValue(CCPoint(50, 200), true);
    // Each row names an attribute, the value to set and the expected field value. The lean forces,
    // Friction and Bounce are divided by 100; the game speeds by 25 (50 to 2, 5 to 0.2); Time Warp
    // by 50 (25 to 0.5); and Platform Friction by 40 (20 to 0.5). Counters, timeouts, drags, the
    // multiplier and the angle pass unchanged.
    const struct {
        const char* attribute;
        float value;
        // A pointer to the float field that the row feeds, so one loop at the end can compare all
        // fifteen scalar overrides.
        float VqPowerupGameplayOverrides::*field;
        float expected;
    } kScalars[] = {
        {"Jump Counter", 2, &VqPowerupGameplayOverrides::upForceCounter, 2},
        {"Jump Timeout", 0.5f, &VqPowerupGameplayOverrides::upForceDuration, 0.5f},
        {"Right Lean Force", 50, &VqPowerupGameplayOverrides::rightLeanForce, 0.5f},
        {"Left Lean Force", 25, &VqPowerupGameplayOverrides::leftLeanForce, 0.25f},
        {"Game Speed Min", 50, &VqPowerupGameplayOverrides::gameSpeedMin, 2},
        {"Game Speed Max", 100, &VqPowerupGameplayOverrides::gameSpeedMax, 4},
        {"Speed Increase", 5, &VqPowerupGameplayOverrides::gameSpeedIncrease, 0.2f},
        {"Friction", 30, &VqPowerupGameplayOverrides::friction, 0.3f},
        {"Time Warp", 25, &VqPowerupGameplayOverrides::simulationTimeScale, 0.5f},
        {"Velocity Drag", 0.9f, &VqPowerupGameplayOverrides::velocityScale, 0.9f},
        {"Rotation Drag", 0.8f, &VqPowerupGameplayOverrides::rotationScale, 0.8f},
        {"Bounce", 40, &VqPowerupGameplayOverrides::restitution, 0.4f},
        {"Score Multiplier", 3, &VqPowerupGameplayOverrides::scoreMultiplier, 3},
        {"Platform Friction", 20, &VqPowerupGameplayOverrides::platformFriction, 0.5f},
        {"Game Direction", 45, &VqPowerupGameplayOverrides::gameplayAngle, 45},
    };
    for (const auto& row : kScalars) {
        setFloat(*powerup, row.attribute, row.value);
    }
    attributeOf<VqAttributeBool>(*powerup, "Fixed Rotation").setValue(true);

    const VqPowerupGameplayOverrides overrides = powerup->gameplayOverrides();
    EXPECT_EQ(overrides.moveSpeed, CCPoint(10, 20));
    EXPECT_EQ(overrides.gravity, CCPoint(1, -9));
    EXPECT_EQ(overrides.upForce, CCPoint(2, 10));
    EXPECT_EQ(overrides.bounceForce, CCPoint(2, 3));
    EXPECT_EQ(overrides.characterFriction, CCPoint(0.5f, 2));
    for (const auto& row : kScalars) {
        EXPECT_FLOAT_EQ(overrides.*row.field, row.expected) << row.attribute;
    }
    EXPECT_TRUE(overrides.fixedRotation);
    // Nothing here sets either ground setting, so both keep their off state.
    EXPECT_FALSE(overrides.jumpFromGround);
    EXPECT_FALSE(overrides.jumpGroundThreshold) << "a power-up that never set it leaves the threshold alone";
}

// The empty mark follows the file's "isEmpty": a value alone does not clear it.
TEST_F(PowerupAssetTest, GroundThresholdCountsOnlyWhenTheFileClearsItsEmptyMark)
{
    auto powerup = VqModelController::createModel<VqModelAssetPowerup>();
    installKeysFor({powerup.get()});
    auto& threshold = attributeOf<VqAttributeFloat>(*powerup, "Ground Threshold");
    msgpack::zone zone;

    // A record with only "value" leaves the threshold out of the overrides, even though the
    // attribute is given 5.
    VqMessagePack valueOnly(&zone);
    valueOnly.set(VqKeyName("value"), 5.0f);
    threshold.unpack(valueOnly);
    EXPECT_FALSE(powerup->gameplayOverrides().jumpGroundThreshold);

    // Adding "isEmpty": false is what makes the 5 count.
    VqMessagePack valueAndMark(&zone);
    valueAndMark.set(VqKeyName("value"), 5.0f);
    valueAndMark.set(VqKeyName("isEmpty"), false);
    threshold.unpack(valueAndMark);
    EXPECT_EQ(powerup->gameplayOverrides().jumpGroundThreshold, 5.0f);

    // A copy carries the cleared mark along with the value, while a newly created power-up has no
    // threshold.
    auto copy = std::static_pointer_cast<VqModelAssetPowerup>(powerup->clone(false, false));
    EXPECT_EQ(copy->gameplayOverrides().jumpGroundThreshold, 5.0f) << "copies keep the cleared mark";
    EXPECT_FALSE(VqModelController::createModel<VqModelAssetPowerup>()->gameplayOverrides().jumpGroundThreshold);
}

TEST_F(PowerupAssetTest, ApplyingHandsTheOverridesToTheGameplaySettings)
{
    std::vector<VqPowerupGameplayOverrides> applied;
    // The hook records each call, so the test can check that applyGameplaySettings hands over
    // exactly one record, already scaled (Max Speed 30,60 arrives as 10,20).
    catalogueServices().applyPowerupOverrides = [&](const VqPowerupGameplayOverrides& overrides) {
        applied.push_back(overrides);
    };
    auto powerup = VqModelController::createModel<VqModelAssetPowerup>();
    attributeOf<VqAttributePoint>(*powerup, "Max Speed").setValue(CCPoint(30, 60), true);
    powerup->applyGameplaySettings();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].moveSpeed, CCPoint(10, 20));
}

TEST_F(PowerupAssetTest, RewardsAndChanceSaturateIntoIntegers)
{
    auto powerup = VqModelController::createModel<VqModelAssetPowerup>();
    // The same saturation as saturatingInt: 2.9 truncates to 2, 1e20 clamps to INT_MAX and -1e20
    // clamps to INT_MIN.
    setFloat(*powerup, "Reward Coins", 2.9f);
    setFloat(*powerup, "Reward Points", 1e20f);
    setFloat(*powerup, "Appearance Chance", -1e20f);
    EXPECT_EQ(powerup->rewardCoins(), 2);
    EXPECT_EQ(powerup->rewardPoints(), INT_MAX);
    EXPECT_EQ(powerup->appearanceChance(), INT_MIN);
}

} // namespace
