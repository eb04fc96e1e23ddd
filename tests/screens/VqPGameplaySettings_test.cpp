/*
 * Exercises the shared gameplay settings as the game uses them: start values taken from the
 * general settings, values loaded from a scene field, a character model and power-ups, and the
 * push and pop of overrides. Every test works on the one instance returned by settings(). Most
 * tests set some values, read them back and compare. An override saves only at its outermost push
 * and restores only at its matching pop, rounding values on the way. Every written value is
 * checked as it arrives: one that is no number is replaced, one out of range is held at its edge,
 * and each replacement is logged under the name of the model that gave it.
 */
#include "screens/VqPGameplaySettings.h"

#include "catalogue/VqCatalogueServices.h"
#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/behaviour/VqModelComponentCharacterGameplaySettings.h"
#include "catalogue/behaviour/VqModelComponentForcedMovement.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqModelController.h"
#include "screens/VqGameplayValueRanges.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include "CleanRun.h"
#include "FieldSettingsSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using GameplaySettingsTest = CleanRunTest;

// Every test goes through this single shared instance; purgeShared() refills it in place rather
// than giving a new object, as the purge test checks by address.
VqPGameplaySettings& settings()
{
    return VqPGameplaySettings::shared();
}

// The general settings' dictionary form of one physics default.
void setPhysicsDefault(const std::string& name, const std::string& text)
{
    // Builds {name: {value: text}}, the nested dictionary initWithDictionary reads, holding one
    // named default whose text sits under "value".
    CCDictionary* entry = CCDictionary::create();
    entry->setObject(CCString::create(text), "value");
    CCDictionary* form = CCDictionary::create();
    form->setObject(entry, name);
    // Only the general settings change here; the gameplay settings see the value when they next
    // fill from them, so callers set it before the first read or after a purge.
    VqModelGeneralSettings::sharedInstance()->initWithDictionary(form);
}

TEST_F(GameplaySettingsTest, StartValuesComeFromTheGeneralSettings)
{
    // Both general values are set before the first settings() call, so the shared settings start
    // from them.
    setAttributeText(*VqModelGeneralSettings::sharedInstance(), "Game Angle Direction", "30");
    setPhysicsDefault("Game Speed Max", "12.5");
    EXPECT_EQ(settings().gravity(), CCPoint(0, -50));
    EXPECT_EQ(settings().upForce(), CCPoint(0, 5));
    EXPECT_EQ(settings().characterFriction(), CCPoint(0.8f, 1));
    EXPECT_EQ(settings().velocityScale(), 0.0f) << "1 minus the general settings' 1";
    EXPECT_EQ(settings().gameSpeed(), 3.0f);
    EXPECT_EQ(settings().gameSpeedMax(), 12.5f);
    EXPECT_TRUE(settings().isForcedMovement());
    EXPECT_EQ(settings().jumpGroundThreshold(), 0.01f);
    EXPECT_EQ(settings().backDeletionThreshold(), 300.0f);
    EXPECT_EQ(settings().sidesDeletionThreshold(), 550.0f);
    EXPECT_EQ(settings().gameplayAngle(), 30.0f);
    // No override is open at the start.
    EXPECT_EQ(settings().overrideCount(), 0);
}

TEST_F(GameplaySettingsTest, PurgingStartsOverFromTheGeneralSettingsThenInForce)
{
    // An edited game speed and an open override must both be gone after the purge.
    settings().setGameSpeed(9);
    settings().pushSettings();
    VqPGameplaySettings* before = &settings();
    // Purging and then resetting the general settings lets the next read start from the new
    // Velocity Scale default set below.
    VqPGameplaySettings::purgeShared();
    VqModelGeneralSettings::reset();
    setPhysicsDefault("Velocity Scale", "0.2");
    EXPECT_EQ(&settings(), before) << "one address for the whole run";
    EXPECT_EQ(settings().gameSpeed(), 3.0f);
    EXPECT_EQ(settings().overrideCount(), 0);
    // A general Velocity Scale of 0.2 becomes 1 - 0.2 = 0.8, the same rule that turns the default
    // 1 into the 0 of the start values.
    EXPECT_FLOAT_EQ(settings().velocityScale(), 0.8f);
}

TEST_F(GameplaySettingsTest, AFieldTakesItsTwelveValues)
{
    // Sets every attribute a field gives the settings, each as text, as an editor would.
    auto field = VqModelController::createModel<VqModelScreenScene>();
    const std::vector<std::pair<const char*, const char*>> values = {
        {"Gravity", "{1,-2}"},      {"Time Warp", "0.5"},       {"Friction", "0.3"},
        {"Velocity Drag", "0.2"},   {"Bounce", "0.4"},          {"Score Multiplier", "2"},
        {"Game Direction", "90"},   {"Game Speed Min", "4"},    {"Game Speed Max", "8"},
        {"Speed Increase", "0.25"}, {"Back Deletion Threshold", "-1"}, {"Sides Deletion Threshold", "700"},
    };
    for (const auto& [name, text] : values) {
        setAttributeText(*field, name, text);
    }
    // Move speed is set beforehand and game speed is left alone, so the last two checks show that
    // initWithScreen leaves both as they were.
    settings().setMoveSpeed(7, 7);
    settings().initWithScreen(field);
    // Unlike the general settings' Velocity Scale, a field's Velocity Drag is taken as given: 0.2
    // stays 0.2.
    EXPECT_EQ(settings().gravity(), CCPoint(1, -2));
    EXPECT_EQ(settings().simulationTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(settings().friction(), 0.3f);
    EXPECT_FLOAT_EQ(settings().velocityScale(), 0.2f) << "the field's drag, unchanged";
    EXPECT_FLOAT_EQ(settings().restitution(), 0.4f);
    EXPECT_EQ(settings().scoreMultiplier(), 2.0f);
    EXPECT_EQ(settings().gameplayAngle(), 90.0f);
    EXPECT_EQ(settings().gameSpeedMin(), 4.0f);
    EXPECT_EQ(settings().gameSpeedMax(), 8.0f);
    EXPECT_EQ(settings().gameSpeedIncrease(), 0.25f);
    // A negative Back Deletion Threshold from a field passes through unchanged as -1.
    EXPECT_EQ(settings().backDeletionThreshold(), -1.0f);
    EXPECT_EQ(settings().sidesDeletionThreshold(), 700.0f);
    EXPECT_EQ(settings().moveSpeed(), CCPoint(7, 7)) << "not a field value";
    EXPECT_EQ(settings().gameSpeed(), 3.0f) << "not a field value";
}

TEST_F(GameplaySettingsTest, ACharacterTakesItsSixteenValuesAndAnEmptyOneNothing)
{
    auto character = VqModelController::createModel<VqModelComponentCharacterGameplaySettings>();
    const std::vector<std::pair<const char*, const char*>> values = {
        {"Max Speed", "{2,3}"},      {"Bounce Force", "{4,5}"},     {"Jump Force", "{6,7}"},
        {"Jump Timeout", "0.5"},     {"Jump Counter", "2"},         {"Ground Threshold", "0.25"},
        {"Jump From Ground", "1"},   {"Left Lean Force", "0.75"},   {"Right Lean Force", "1.5"},
        {"Platform Friction", "0.5"}, {"Rotation Drag", "0.125"},   {"Air Drag", "{0.5,0.25}"},
        {"Direct Movement", "1"},    {"Forced Movement", "0"},      {"Fixed Rotation", "1"},
        {"Image Direction", "1"},
    };
    for (const auto& [name, text] : values) {
        setAttributeText(*character, name, text);
    }
    // A null character changes nothing: move speed keeps its 0 start and forced movement stays on.
    settings().initWithCharacter(nullptr);
    EXPECT_EQ(settings().moveSpeed(), CCPoint(0, 0));
    EXPECT_TRUE(settings().isForcedMovement());

    settings().initWithCharacter(character);
    EXPECT_EQ(settings().moveSpeed(), CCPoint(2, 3));
    EXPECT_EQ(settings().bounceForce(), CCPoint(4, 5));
    EXPECT_EQ(settings().upForce(), CCPoint(6, 7));
    EXPECT_EQ(settings().upForceDuration(), 0.5f);
    EXPECT_EQ(settings().upForceCounter(), 2.0f);
    EXPECT_EQ(settings().jumpGroundThreshold(), 0.25f);
    EXPECT_TRUE(settings().isJumpFromGround());
    EXPECT_EQ(settings().leftLeanForce(), 0.75f);
    EXPECT_EQ(settings().rightLeanForce(), 1.5f);
    EXPECT_EQ(settings().platformFriction(), 0.5f);
    EXPECT_EQ(settings().rotationScale(), 0.125f);
    // Air Drag {0.5,0.25} lands in characterFriction as a point.
    EXPECT_EQ(settings().characterFriction(), CCPoint(0.5f, 0.25f));
    // Direct Movement 1 shows up as isFixedPosition.
    EXPECT_TRUE(settings().isFixedPosition());
    // Forced Movement 0 switches off the forced movement the start values turned on.
    EXPECT_FALSE(settings().isForcedMovement());
    EXPECT_TRUE(settings().isFixedRotation());
    EXPECT_TRUE(settings().isAutoImageDirection());
    EXPECT_EQ(settings().gravity(), CCPoint(0, -50)) << "not a character value";
}

TEST_F(GameplaySettingsTest, PopWithoutAnOverrideChangesNothing)
{
    settings().setFriction(0.7f);
    // With no override open, a pop must neither drive the count below zero nor restore anything
    // over the 0.7 just set.
    settings().popSettings();
    EXPECT_EQ(settings().overrideCount(), 0);
    EXPECT_EQ(settings().friction(), 0.7f);
}

TEST_F(GameplaySettingsTest, OnlyTheOutermostOverrideSavesAndRestores)
{
    // 1.23456 is chosen so that the restore's rounding shows: it returns as 1.235.
    settings().setGravity(CCPoint(1.23456f, 2));
    settings().pushSettings();
    settings().setGravity(CCPoint(5, 5));
    // The second push only counts; the saved copy still holds the values from before the first
    // push.
    settings().pushSettings();
    settings().setGravity(CCPoint(9, 9));
    EXPECT_EQ(settings().overrideCount(), 2);

    // Popping the inner override leaves the innermost gravity in force; only the pop that brings
    // the count to zero restores.
    settings().popSettings();
    EXPECT_EQ(settings().gravity(), CCPoint(9, 9)) << "another override is still open";
    settings().popSettings();
    EXPECT_EQ(settings().overrideCount(), 0);
    EXPECT_FLOAT_EQ(settings().gravity().x, 1.235f) << "points come back with three decimals";
    EXPECT_EQ(settings().gravity().y, 2.0f);
}

TEST_F(GameplaySettingsTest, RestoreGoesThroughTextAndSkipsTheUnkeptValues)
{
    // Friction, the jump-from-ground flag and the angle are kept by an override; the threshold and
    // game speed are not, so they keep the values set after the push.
    settings().setFriction(0.1234567f);
    settings().setJumpFromGround(true);
    settings().setGameplayAngle(45);
    settings().pushSettings();
    settings().setFriction(1);
    settings().setJumpFromGround(false);
    settings().setGameplayAngle(0);
    settings().setJumpGroundThreshold(0.5f);
    settings().setGameSpeed(8);
    settings().popSettings();
    EXPECT_FLOAT_EQ(settings().friction(), 0.123457f) << "floats come back with six decimals";
    EXPECT_TRUE(settings().isJumpFromGround());
    EXPECT_EQ(settings().gameplayAngle(), 45.0f);
    EXPECT_EQ(settings().jumpGroundThreshold(), 0.5f) << "not kept: the override's value stays";
    EXPECT_EQ(settings().gameSpeed(), 8.0f) << "not kept";
}

TEST_F(GameplaySettingsTest, ResettingTheCountAbandonsTheSavedCopy)
{
    settings().setFriction(0.25f);
    settings().pushSettings();
    settings().setFriction(0.5f);
    // Zeroing the count drops the saved copy, so the next pop finds no open override and friction
    // stays at 0.5.
    settings().resetOverrideCount();
    settings().popSettings();
    EXPECT_EQ(settings().friction(), 0.5f);

    // This push saves 0.5 afresh and its pop brings it back over the 1.
    settings().pushSettings();
    settings().setFriction(1);
    settings().popSettings();
    EXPECT_EQ(settings().friction(), 0.5f) << "a new outermost override saves afresh";
}

TEST_F(GameplaySettingsTest, GameplayDirectionFollowsTheAngle)
{
    // Angle 0 points along +x and 90 points down, matching (cos a, -sin a) in degrees: -90 gives
    // (0, 1).
    const std::vector<std::pair<float, CCPoint>> cases = {
        {0, {1, 0}}, {90, {0, -1}}, {180, {-1, 0}}, {-90, {0, 1}}};
    for (const auto& [angle, expected] : cases) {
        settings().setGameplayAngle(angle);
        const CCPoint direction = settings().gameplayDirection();
        EXPECT_NEAR(direction.x, expected.x, 1e-6) << angle;
        EXPECT_NEAR(direction.y, expected.y, 1e-6) << angle;
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Whoever writes a value, it is checked on its way in: one that is no number keeps the
// value the field runs on, one past its range is held at its edge, and usable ones pass.
// Each row starts from a running value unlike the default, so that a setter falling back
// to the default fails it.
TEST_F(GameplaySettingsTest, EveryValueWrittenIsCheckedOnItsWayIn)
{
    using Write = std::function<void(VqPGameplaySettings&, float)>;
    using Read = std::function<float(const VqPGameplaySettings&)>;
    // Writes x with a fixed y of -30 and reads x back; the gravity rows share it.
    const Write gravityX = [](auto& s, float v) { s.setGravity(CCPoint(v, -30)); };
    const Read readGravityX = [](auto& s) { return s.gravity().x; };
    // Each row is written at its running value first, then at its written value, and must read
    // back its expected value.
    const struct {
        const char* what;
        Write write;
        Read read;
        float running;
        float written;
        float expected;
    } cases[] = {
        {"gravity x no number", gravityX, readGravityX, 3, kNaN, 3},
        {"gravity y kept beside an x that is no number", [](auto& s, float v) { s.setGravity(CCPoint(kNaN, v)); },
         [](auto& s) { return s.gravity().y; }, 3, -30, -30},
        {"gravity y infinite", [](auto& s, float v) { s.setGravity(CCPoint(0, v)); },
         [](auto& s) { return s.gravity().y; }, -20, -kInf, -20},
        {"gravity huge", gravityX, readGravityX, 3, 1e38f, kVqForceLimit},
        {"max speed no number", [](auto& s, float v) { s.setMoveSpeed(v, 3); },
         [](auto& s) { return s.moveSpeed().x; }, 4, kNaN, 4},
        {"jump force huge", [](auto& s, float v) { s.setUpForce(CCPoint(0, v)); },
         [](auto& s) { return s.upForce().y; }, 9, -1e30f, -kVqForceLimit},
        {"bounce force infinite", [](auto& s, float v) { s.setBounceForce(CCPoint(v, 0)); },
         [](auto& s) { return s.bounceForce().x; }, 6, kInf, 6},
        {"lean force huge", [](auto& s, float v) { s.setLeftLeanForce(v); },
         [](auto& s) { return s.leftLeanForce(); }, 2, 3e38f, kVqForceLimit},
        {"time scale no number", [](auto& s, float v) { s.setSimulationTimeScale(v); },
         [](auto& s) { return s.simulationTimeScale(); }, 0.5f, kNaN, 0.5f},
        {"time scale below 0", [](auto& s, float v) { s.setSimulationTimeScale(v); },
         [](auto& s) { return s.simulationTimeScale(); }, 0.5f, -2, 0},
        {"time scale huge", [](auto& s, float v) { s.setSimulationTimeScale(v); },
         [](auto& s) { return s.simulationTimeScale(); }, 0.5f, 1e9f, 100},
        {"rotation drag past 1", [](auto& s, float v) { s.setRotationScale(v); },
         [](auto& s) { return s.rotationScale(); }, 0.25f, 5, 1},
        {"velocity drag past -1", [](auto& s, float v) { s.setVelocityScale(v); },
         [](auto& s) { return s.velocityScale(); }, 0.25f, -3, -1},
        {"air drag past 1", [](auto& s, float v) { s.setCharacterFriction(v, 0.5f); },
         [](auto& s) { return s.characterFriction().x; }, 0.25f, 2, 1},
        {"friction below 0", [](auto& s, float v) { s.setFriction(v); }, [](auto& s) { return s.friction(); }, 0.5f,
         -0.5f, 0},
        {"bounce huge", [](auto& s, float v) { s.setRestitution(v); }, [](auto& s) { return s.restitution(); }, 0.5f,
         1e9f, 100},
        {"platform friction no number", [](auto& s, float v) { s.setPlatformFriction(v); },
         [](auto& s) { return s.platformFriction(); }, 0.5f, kNaN, 0.5f},
        {"speed increase infinite", [](auto& s, float v) { s.setGameSpeedIncrease(v); },
         [](auto& s) { return s.gameSpeedIncrease(); }, 0.5f, kInf, 0.5f},
        {"game speed max huge", [](auto& s, float v) { s.setGameSpeedMax(v); },
         [](auto& s) { return s.gameSpeedMax(); }, 20, 1e20f, kVqForceLimit},
        {"game speed no number", [](auto& s, float v) { s.setGameSpeed(v); }, [](auto& s) { return s.gameSpeed(); },
         7, kNaN, 7},
        {"angle no number", [](auto& s, float v) { s.setGameplayAngle(v); },
         [](auto& s) { return s.gameplayAngle(); }, 45, kNaN, 45},
        {"angle any size", [](auto& s, float v) { s.setGameplayAngle(v); },
         [](auto& s) { return s.gameplayAngle(); }, 45, 1e30f, 1e30f},
        {"threshold no number", [](auto& s, float v) { s.setBackDeletionThreshold(v); },
         [](auto& s) { return s.backDeletionThreshold(); }, 40, -kInf, 40},
        {"usable drag", [](auto& s, float v) { s.setRotationScale(v); }, [](auto& s) { return s.rotationScale(); },
         0.25f, -0.5f, -0.5f},
    };
    // Purging before each row refills from the general settings, so no row carries values into the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VqPGameplaySettings::purgeShared();
        c.write(settings(), c.running);
        // If the running value itself were refused, the fallback checked below would prove
        // nothing.
        ASSERT_EQ(c.read(settings()), c.running) << "the running value";
        c.write(settings(), c.written);
        // For example, time scale -2 is held at 0 and 1e9 at 100, while a NaN angle keeps the
        // running 45.
        EXPECT_EQ(c.read(settings()), c.expected);
    }
}

// A value no model gave is logged under its own name, once.
TEST_F(GameplaySettingsTest, AReplacedRunningValueIsLoggedOnce)
{
    testing::internal::CaptureStderr();
    // The second bad write must not add a second line, so the exact match below fails on any
    // repeat.
    settings().setUpForceDuration(kNaN);
    settings().setUpForceDuration(-kInf);
    const std::string log = testing::internal::GetCapturedStderr();
    // The line names the value and the running game as its source, and shows what replaced it.
    EXPECT_EQ(log, "\"upForceDuration\" of 'running game' is nan; 0.25 is used\n");
}

// Each model that writes values logs a replacement under the editor's name of the
// attribute and the model's name, so that a game maker knows what to fix.
TEST_F(GameplaySettingsTest, AReplacedModelValueNamesTheAttributeAndTheModel)
{
    // Touching settings() first makes the shared instance exist before any model writes to it.
    settings();
    // Opens the attribute's range to the whole float line, so values past the settings' range
    // reach them instead of being held by the attribute.
    const auto loose = [](VqModel& model, const char* name, float value) {
        auto* attribute = model.attributeOfClass<VqAttributeFloat>(name);
        attribute->setMinimum(-kInf);
        attribute->setMaximum(kInf);
        attribute->setValue(value);
    };
    const struct {
        const char* what;
        std::function<void()> write;
        const char* line;
    } cases[] = {
        {"general settings",
         [] {
             VqModelGeneralSettings::sharedInstance()->setName("Settings");
             // A Friction of -5 is below the 0 floor; purging makes the settings refill from these
             // general settings and so log it.
             setPhysicsDefault("Friction", "-5");
             VqPGameplaySettings::purgeShared();
             settings();
         },
         "\"Friction\" of 'Settings' is -5; 0 is used"},
        {"game field",
         [&] {
             auto field = VqModelController::createModel<VqModelScreenScene>();
             field->setName("World 1");
             // A Time Warp of 500 is past the time scale's ceiling of 100.
             loose(*field, "Time Warp", 500);
             settings().initWithScreen(field);
         },
         "\"Time Warp\" of 'World 1' is 500; 100 is used"},
        {"forced movement",
         [&] {
             auto field = VqModelController::createModel<VqModelScreenScene>();
             auto forced = VqModelController::createModel<VqModelComponentForcedMovement>();
             forced->setName("Push");
             // The attribute accepts 1e30; the settings hold it at 10000 and log it under "Froce
             // Min" and the child's name 'Push'.
             loose(*forced, "Froce Min", 1e30f);
             field->addChild(forced, true);
             settings().initWithScreen(field);
         },
         "\"Froce Min\" of 'Push' is 1e+30; 10000 is used"},
        {"character",
         [] {
             auto character = VqModelController::createModel<VqModelComponentCharacterGameplaySettings>();
             character->setName("Hero rules");
             // Air Drag x of 2 is held at 1 while y 0.5 passes, and the whole point is logged.
             setAttributeText(*character, "Air Drag", "{2,0.5}");
             settings().initWithCharacter(character);
         },
         "\"Air Drag\" of 'Hero rules' is (2, 0.5); (1, 0.5) is used"},
        {"power-up",
         [&] {
             auto powerup = VqModelController::createModel<VqModelAssetPowerup>();
             powerup->setName("Star");
             // The attribute holds -100 but the logged value is -1, so the value reaching the
             // settings differs from the attribute's own.
             loose(*powerup, "Friction", -100);
             powerup->applyGameplaySettings();
         },
         "\"Friction\" of 'Star' is -1; 0 is used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        c.write();
        const std::string log = testing::internal::GetCapturedStderr();
        // Uses find rather than equality, since a case may log other lines too.
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
    }
}

// Where a world or a character gives a value that is no number, the field has none of its
// own: the default takes its place, whatever ran before.
TEST_F(GameplaySettingsTest, AFieldOrCharacterValueThatIsNoNumberTakesTheDefault)
{
    // Running values unlike the defaults, so a fallback to the running value would fail the checks
    // below.
    settings().setGravity(CCPoint(3, -7));
    settings().setRotationScale(0.25f);
    auto field = VqModelController::createModel<VqModelScreenScene>();
    setAttributeText(*field, "Gravity", "{1,-2}");
    auto* gravity = field->attributeOfClass<VqAttributePoint>("Gravity");
    // Range opened so the point with a NaN x and an infinite y is stored as it is.
    gravity->setMinimum(CCPoint(-kInf, -kInf));
    gravity->setMaximum(CCPoint(kInf, kInf));
    gravity->setValue(CCPoint(kNaN, kInf), true);
    settings().initWithScreen(field);
    // Both components are replaced: gravity becomes the (0, -50) default, neither the running (3,
    // -7) nor the field's earlier {1,-2}.
    EXPECT_EQ(settings().gravity(), CCPoint(0, -50));

    auto character = VqModelController::createModel<VqModelComponentCharacterGameplaySettings>();
    auto* drag = character->attributeOfClass<VqAttributeFloat>("Rotation Drag");
    drag->setMinimum(-kInf);
    drag->setMaximum(kInf);
    drag->setValue(kNaN);
    settings().initWithCharacter(character);
    // The NaN drag takes the Rotation Drag default of 1, not the running 0.25.
    EXPECT_EQ(settings().rotationScale(), 1.0f);
}

// A power-up over a field whose values were replaced brings back the checked ones.
TEST_F(GameplaySettingsTest, APopRestoresTheCheckedValues)
{
    // Values are checked as they are written: the NaN x keeps the running 0 and 7 is held at 1, so
    // the push saves (0, -30) and 1.
    settings().setGravity(CCPoint(kNaN, -30));
    settings().setRotationScale(7);
    settings().pushSettings();
    settings().setGravity(CCPoint(1e38f, -1e38f));
    settings().setRotationScale(0.5f);
    // The pop restores the checked values, not the huge ones written during the override.
    settings().popSettings();
    EXPECT_EQ(settings().gravity(), CCPoint(0, -30));
    EXPECT_EQ(settings().rotationScale(), 1.0f);
}

// Gives each override a value unlike its start value, leaving jumpGroundThreshold unset so the
// hook test can see it untouched.
VqPowerupGameplayOverrides sampleOverrides()
{
    VqPowerupGameplayOverrides overrides;
    overrides.moveSpeed = CCPoint(1, 2);
    overrides.gravity = CCPoint(0, -10);
    overrides.upForce = CCPoint(3, 4);
    overrides.upForceCounter = 5;
    overrides.upForceDuration = 0.75f;
    overrides.jumpFromGround = true;
    overrides.rightLeanForce = 0.5f;
    overrides.leftLeanForce = 0.25f;
    overrides.gameSpeedMin = 1;
    overrides.gameSpeedMax = 2;
    overrides.gameSpeedIncrease = 0.5f;
    overrides.friction = 0.125f;
    overrides.simulationTimeScale = 0.5f;
    overrides.velocityScale = 0.375f;
    overrides.rotationScale = 0.625f;
    overrides.bounceForce = CCPoint(6, 7);
    overrides.restitution = 0.875f;
    overrides.scoreMultiplier = 3;
    overrides.characterFriction = CCPoint(0.5f, 0.75f);
    overrides.platformFriction = 0.0625f;
    overrides.gameplayAngle = 15;
    overrides.fixedRotation = true;
    return overrides;
}

TEST_F(GameplaySettingsTest, ThePowerupHookPushesThenWritesEveryOverride)
{
    settings(); // installs the hook
    // One call both opens an override and writes every field, so a single pop undoes it.
    catalogueServices().applyPowerupOverrides(sampleOverrides());
    EXPECT_EQ(settings().overrideCount(), 1);
    EXPECT_EQ(settings().moveSpeed(), CCPoint(1, 2));
    EXPECT_EQ(settings().gravity(), CCPoint(0, -10));
    EXPECT_EQ(settings().upForce(), CCPoint(3, 4));
    EXPECT_EQ(settings().upForceCounter(), 5.0f);
    EXPECT_EQ(settings().upForceDuration(), 0.75f);
    EXPECT_EQ(settings().jumpGroundThreshold(), 0.01f) << "no threshold given";
    EXPECT_TRUE(settings().isJumpFromGround());
    EXPECT_EQ(settings().rightLeanForce(), 0.5f);
    EXPECT_EQ(settings().leftLeanForce(), 0.25f);
    EXPECT_EQ(settings().gameSpeedMin(), 1.0f);
    EXPECT_EQ(settings().gameSpeedMax(), 2.0f);
    EXPECT_EQ(settings().gameSpeedIncrease(), 0.5f);
    EXPECT_EQ(settings().friction(), 0.125f);
    EXPECT_EQ(settings().simulationTimeScale(), 0.5f);
    EXPECT_EQ(settings().velocityScale(), 0.375f);
    EXPECT_EQ(settings().rotationScale(), 0.625f);
    EXPECT_EQ(settings().bounceForce(), CCPoint(6, 7));
    EXPECT_EQ(settings().restitution(), 0.875f);
    EXPECT_EQ(settings().scoreMultiplier(), 3.0f);
    EXPECT_EQ(settings().characterFriction(), CCPoint(0.5f, 0.75f));
    EXPECT_EQ(settings().platformFriction(), 0.0625f);
    EXPECT_EQ(settings().gameplayAngle(), 15.0f);
    EXPECT_TRUE(settings().isFixedRotation());

    // One pop closes the hook's override and brings the start values back.
    settings().popSettings();
    EXPECT_EQ(settings().gravity(), CCPoint(0, -50));
    EXPECT_FALSE(settings().isFixedRotation()) << "kept and restored";
}

TEST_F(GameplaySettingsTest, ThePowerupHookSetsAGivenThreshold)
{
    settings();
    VqPowerupGameplayOverrides overrides = sampleOverrides();
    // Only the threshold differs from the sample, so any other effect of the hook stays as in the
    // previous test.
    overrides.jumpGroundThreshold = 0.5f;
    catalogueServices().applyPowerupOverrides(overrides);
    EXPECT_EQ(settings().jumpGroundThreshold(), 0.5f);
}

TEST_F(GameplaySettingsTest, APowerupModelReachesTheRunningSettings)
{
    settings();
    auto powerup = VqModelController::createModel<VqModelAssetPowerup>();
    setAttributeText(*powerup, "Max Speed", "{30,60}");
    powerup->applyGameplaySettings();
    // Max Speed {30,60} reaches the settings as (10, 20), a third of each component.
    EXPECT_EQ(settings().moveSpeed(), CCPoint(10, 20));
    // Applying a power-up model opens exactly one override, as the hook does.
    EXPECT_EQ(settings().overrideCount(), 1);
}

} // namespace
