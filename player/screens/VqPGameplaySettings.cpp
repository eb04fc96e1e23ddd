/*
 * Holds one process-wide set of physics and speed values, and writes every number into it through
 * a table of rows (kValues) that gives each member a name, a range and whether an override keeps
 * it. The writers come in layers: shared() loads the start values from the general settings,
 * initWithScreen and initWithCharacter overwrite their shares from the field and character models,
 * and applyPowerupOverrides pushes and then overwrites. Each numeric write goes through take,
 * which checks the value against the row's range with a fallback object and a log source; set uses
 * the running value as the fallback. pushSettings and popSettings count nested overrides: the
 * first push keeps the kept rows as text in a dictionary, and the last pop reads them back.
 * purgeShared clears the count, the texts and the general settings, and marks the start values
 * stale for the next shared().
 */
#include "screens/VqPGameplaySettings.h"

#include "catalogue/VqCatalogueServices.h"
#include "catalogue/behaviour/VqModelComponentCharacterGameplaySettings.h"
#include "catalogue/behaviour/VqModelComponentDeletionThreshold.h"
#include "catalogue/behaviour/VqModelComponentForcedMovement.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "catalogue/settings/VqPhysicsDefaults.h"
#include "screens/VqGameplayValueRanges.h"

#include "base/CCDictionary.h"
#include "base/CCGeometry.h"
#include "base/CCString.h"

#include <iterator>
#include <string_view>
#include <type_traits>
#include <variant>

namespace {

// The source a writer that is no model logs under, with the value's own name.
constexpr std::string_view kRunningGame = "running game";

// Set by purgeShared: the next shared() reloads the start values.
bool g_startValuesStale = true;

// Points the catalogue's power-up hook at the shared instance. Each shared() that reloads calls
// this again and replaces the earlier hook.
void installPowerupHook()
{
    // The lambda captures nothing and calls shared() on every use; after the first load that only
    // returns the instance.
    catalogueServices().applyPowerupOverrides = [](const VqPowerupGameplayOverrides& overrides) {
        VqPGameplaySettings::shared().applyPowerupOverrides(overrides);
    };
}

} // namespace

// One running value: its name (the key an override keeps it under, and the name a setter
// logs a replacement under), its field, the range it is held to and whether an override
// keeps it.
struct VqPGameplaySettings::Value {
    // Both the dictionary key that keepValues and restoreValues use and the attribute name that
    // set logs under.
    const char* key;
    // A member pointer of one of the three stored types; the alternative it holds decides how
    // keepValues writes the value as text and how restoreValues reads it back.
    std::variant<CCPoint Self::*, float Self::*, bool Self::*> field;
    // Passed to the check on every write through take and on every restore.
    VqGameplayRange range;
    // Only rows with this set are saved on the outermost push and restored on the last pop; the
    // other rows are listed so that rowOf can find their name and range.
    bool kept;
};

// The kept values first, in the order they are written and read back.
constexpr VqPGameplaySettings::Value VqPGameplaySettings::kValues[] = {
    {"moveSpeed", &Self::m_moveSpeed, kVqForceRange, true},
    {"gravity", &Self::m_gravity, kVqForceRange, true},
    {"upForce", &Self::m_upForce, kVqForceRange, true},
    {"upForceCounter", &Self::m_upForceCounter, kVqAnyNumber, true},
    {"upForceDuration", &Self::m_upForceDuration, kVqAnyNumber, true},
    {"upForceFromGround", &Self::m_upForceFromGround, kVqAnyNumber, true},
    {"rightLeanForce", &Self::m_rightLeanForce, kVqForceRange, true},
    {"leftLeanForce", &Self::m_leftLeanForce, kVqForceRange, true},
    {"gameSpeedMin", &Self::m_gameSpeedMin, kVqForceRange, true},
    {"gameSpeedMax", &Self::m_gameSpeedMax, kVqForceRange, true},
    {"gameSpeedIncrease", &Self::m_gameSpeedIncrease, kVqForceRange, true},
    {"friction", &Self::m_friction, kVqCoefficientRange, true},
    {"simulationTimeScale", &Self::m_simulationTimeScale, kVqTimeScaleRange, true},
    {"velocityScale", &Self::m_velocityScale, kVqDragRange, true},
    {"rotationScale", &Self::m_rotationScale, kVqDragRange, true},
    {"bounceForce", &Self::m_bounceForce, kVqForceRange, true},
    {"restitution", &Self::m_restitution, kVqCoefficientRange, true},
    {"scoreMultiplier", &Self::m_scoreMultiplier, kVqAnyNumber, true},
    {"characterFriction", &Self::m_characterFriction, kVqDragRange, true},
    {"platformFriction", &Self::m_platformFriction, kVqCoefficientRange, true},
    {"gameplayAngleDirection", &Self::m_gameplayAngleDirection, kVqAnyNumber, true},
    {"fixedRotation", &Self::m_fixedRotation, kVqAnyNumber, true},
    {"jumpGroundThreshold", &Self::m_jumpGroundThreshold, kVqForceRange, false},
    {"gameSpeed", &Self::m_gameSpeed, kVqForceRange, false},
    {"sidesDeletionThreshold", &Self::m_sidesDeletionThreshold, kVqAnyNumber, false},
    {"backDeletionThreshold", &Self::m_backDeletionThreshold, kVqAnyNumber, false},
};

// Unlike shared() it loads nothing, so purgeShared can reach the instance without starting a load.
VqPGameplaySettings& VqPGameplaySettings::instance()
{
    // Never deleted: objects keep its address for as long as the program runs.
    static VqPGameplaySettings* const settings = new VqPGameplaySettings();
    return *settings;
}

const VqPGameplaySettings& VqPGameplaySettings::defaultValues()
{
    // Built once, on first use, from a value-initialized VqPhysicsDefaults and an angle of 0. It
    // is its own fallback: take reads the member before writing it, so a value the check rejects
    // keeps the member's initializer (0, or the default CCPoint).
    static const VqPGameplaySettings* const defaults = [] {
        auto* settings = new VqPGameplaySettings();
        settings->loadValues(VqPhysicsDefaults{}, 0.0f, *settings, kRunningGame);
        return settings;
    }();
    return *defaults;
}

VqPGameplaySettings& VqPGameplaySettings::shared()
{
    VqPGameplaySettings& settings = instance();
    // The flag is cleared before loading, so a shared() reached while loadStartValues runs returns
    // the instance instead of loading again.
    if (g_startValuesStale) {
        g_startValuesStale = false;
        settings.loadStartValues();
        installPowerupHook();
    }
    return settings;
}

void VqPGameplaySettings::purgeShared()
{
    VqPGameplaySettings& settings = instance();
    // Drops the texts and the count without restoring, so the running values stay as they are
    // until the next shared() reloads them.
    settings.savedValues().removeAllObjects();
    settings.m_overrideCount = 0;
    // The general settings may be replaced before the next run reads them.
    settings.m_generalSettings.reset();
    // Only marks the values; the reload happens in the next shared().
    g_startValuesStale = true;
}

CCDictionary& VqPGameplaySettings::savedValues()
{
    // Created on first use, which can be purgeShared or loadStartValues before any push.
    if (m_savedValues == nullptr) {
        m_savedValues = new CCDictionary();
    }
    return *m_savedValues;
}

template <auto Field>
constexpr const VqPGameplaySettings::Value& VqPGameplaySettings::rowOf()
{
    // Searches the table at compile time for the row whose member pointer equals Field.
    // holds_alternative skips rows of another pointer type before std::get, which would fail on
    // the wrong alternative. Example: rowOf<&Self::m_gravity>() finds row 1.
    constexpr std::size_t row = [] {
        for (std::size_t i = 0; i < std::size(kValues); ++i) {
            const auto& field = kValues[i].field;
            if (std::holds_alternative<decltype(Field)>(field) && std::get<decltype(Field)>(field) == Field) {
                return i;
            }
        }
        // One past the end means no row was found, which the static_assert below turns into a
        // build error.
        return std::size(kValues);
    }();
    static_assert(row < std::size(kValues), "a gameplay value missing from the table of values");
    return kValues[row];
}

template <auto Field, class T>
void VqPGameplaySettings::take(const T& wanted, const VqPGameplaySettings& fallback, const VqValueSource& source)
{
    // fallback's member is read before the assignment. This matters when fallback is *this,
    // because the fallback is then the value the field runs on. vqCheckedValue gets that value
    // with the row's range and the log source, and its result is stored.
    this->*Field = vqCheckedValue(wanted, fallback.*Field, rowOf<Field>().range, source);
}

template <auto Field, class T>
void VqPGameplaySettings::set(const T& wanted)
{
    // The source is the row's key under kRunningGame; for example, setGravity logs as "gravity" of
    // "running game".
    take<Field>(wanted, *this, {rowOf<Field>().key, kRunningGame});
}

// Each setter names its member as a template argument, so a member missing from kValues stops the
// build at rowOf. setMoveSpeed and setCharacterFriction build the point from their two floats
// first.
void VqPGameplaySettings::setGravity(const CCPoint& gravity) { set<&Self::m_gravity>(gravity); }
void VqPGameplaySettings::setUpForce(const CCPoint& force) { set<&Self::m_upForce>(force); }
void VqPGameplaySettings::setBounceForce(const CCPoint& force) { set<&Self::m_bounceForce>(force); }
void VqPGameplaySettings::setMoveSpeed(float x, float y) { set<&Self::m_moveSpeed>(CCPoint(x, y)); }
void VqPGameplaySettings::setCharacterFriction(float x, float y) { set<&Self::m_characterFriction>(CCPoint(x, y)); }
void VqPGameplaySettings::setUpForceDuration(float seconds) { set<&Self::m_upForceDuration>(seconds); }
void VqPGameplaySettings::setUpForceCounter(float value) { set<&Self::m_upForceCounter>(value); }
void VqPGameplaySettings::setJumpGroundThreshold(float value) { set<&Self::m_jumpGroundThreshold>(value); }
void VqPGameplaySettings::setLeftLeanForce(float force) { set<&Self::m_leftLeanForce>(force); }
void VqPGameplaySettings::setRightLeanForce(float force) { set<&Self::m_rightLeanForce>(force); }
void VqPGameplaySettings::setSimulationTimeScale(float scale) { set<&Self::m_simulationTimeScale>(scale); }
void VqPGameplaySettings::setFriction(float friction) { set<&Self::m_friction>(friction); }
void VqPGameplaySettings::setVelocityScale(float scale) { set<&Self::m_velocityScale>(scale); }
void VqPGameplaySettings::setRotationScale(float scale) { set<&Self::m_rotationScale>(scale); }
void VqPGameplaySettings::setRestitution(float restitution) { set<&Self::m_restitution>(restitution); }
void VqPGameplaySettings::setPlatformFriction(float friction) { set<&Self::m_platformFriction>(friction); }
void VqPGameplaySettings::setScoreMultiplier(float multiplier) { set<&Self::m_scoreMultiplier>(multiplier); }
void VqPGameplaySettings::setGameSpeedMin(float speed) { set<&Self::m_gameSpeedMin>(speed); }
void VqPGameplaySettings::setGameSpeedMax(float speed) { set<&Self::m_gameSpeedMax>(speed); }
void VqPGameplaySettings::setGameSpeedIncrease(float increase) { set<&Self::m_gameSpeedIncrease>(increase); }
void VqPGameplaySettings::setGameplayAngle(float degrees) { set<&Self::m_gameplayAngleDirection>(degrees); }
void VqPGameplaySettings::setGameSpeed(float speed) { set<&Self::m_gameSpeed>(speed); }
void VqPGameplaySettings::setBackDeletionThreshold(float points) { set<&Self::m_backDeletionThreshold>(points); }
void VqPGameplaySettings::setSidesDeletionThreshold(float points) { set<&Self::m_sidesDeletionThreshold>(points); }

void VqPGameplaySettings::loadStartValues()
{
    // The shared pointer keeps the general settings alive until purgeShared resets it, and their
    // name is the log source for every start value.
    m_generalSettings = VqModelGeneralSettings::sharedInstance();
    // The fallback is defaultValues(), so a rejected start value takes the value built from a
    // value-initialized VqPhysicsDefaults.
    loadValues(m_generalSettings->physicsDefaults(), m_generalSettings->gameAngleDirection(), defaultValues(),
               m_generalSettings->name());
    // A fresh run starts with no open override and no kept texts, even if a previous run left a
    // power-up open.
    m_overrideCount = 0;
    savedValues().removeAllObjects();
}

// Under the names of the general settings' dictionary form.
void VqPGameplaySettings::loadValues(const VqPhysicsDefaults& values, float gameplayAngle,
                                     const VqPGameplaySettings& fallback, std::string_view model)
{
    const auto from = [model](std::string_view attribute) { return VqValueSource{attribute, model}; };
    take<&Self::m_gravity>(values.gravity, fallback, from("Gravity"));
    take<&Self::m_moveSpeed>(values.moveSpeed, fallback, from("Move Speed"));
    take<&Self::m_bounceForce>(values.bounceForce, fallback, from("Bounce Force"));
    take<&Self::m_upForce>(values.jump, fallback, from("Jump"));
    take<&Self::m_upForceDuration>(values.jumpTimeout, fallback, from("Jump Timeout"));
    take<&Self::m_upForceCounter>(values.jumpCounter, fallback, from("Jump Counter"));
    take<&Self::m_jumpGroundThreshold>(values.jumpGroundThreshold, fallback, from("Jump Ground Threshold"));
    take<&Self::m_leftLeanForce>(values.leftLeanForce, fallback, from("Left Lean Force"));
    take<&Self::m_rightLeanForce>(values.rightLeanForce, fallback, from("Right Lean Force"));
    take<&Self::m_simulationTimeScale>(values.simulationTimeScale, fallback, from("Simulation Time Scale"));
    take<&Self::m_friction>(values.friction, fallback, from("Friction"));
    take<&Self::m_characterFriction>(values.characterFriction, fallback, from("Character Friction"));
    // The general settings hold the share of velocity kept, the field the share lost.
    take<&Self::m_velocityScale>(1.0f - values.velocityScale, fallback, from("Velocity Scale"));
    take<&Self::m_rotationScale>(values.rotationScale, fallback, from("Rotation Scale"));
    take<&Self::m_restitution>(values.restitution, fallback, from("Restitution"));
    take<&Self::m_platformFriction>(values.platformFriction, fallback, from("Platform Friction"));
    take<&Self::m_scoreMultiplier>(values.scoreMultiplier, fallback, from("Score Multiplier"));
    // The five flags are copied unchecked: take is made for points and floats, and a bool has no
    // range to hold.
    m_upForceFromGround = values.jumpFromGround;
    m_fixedPosition = values.fixedPosition;
    m_forcedMovement = values.forcedMovement;
    m_fixedRotation = values.fixedRotation;
    m_autoImageDirection = values.autoImageDirection;
    take<&Self::m_gameSpeedMin>(values.gameSpeedMin, fallback, from("Game Speed Min"));
    take<&Self::m_gameSpeedMax>(values.gameSpeedMax, fallback, from("Game Speed Max"));
    take<&Self::m_gameSpeed>(values.gameSpeedCurrent, fallback, from("Game Speed Current"));
    take<&Self::m_gameSpeedIncrease>(values.gameSpeedIncrease, fallback, from("Game Speed Increase"));
    // The angle comes from its own argument, not from the physics defaults; defaultValues passes
    // 0.
    take<&Self::m_gameplayAngleDirection>(gameplayAngle, fallback, from("Game Angle Direction"));
    take<&Self::m_sidesDeletionThreshold>(values.sidesDeletionThreshold, fallback, from("Sides Deletion Threshold"));
    take<&Self::m_backDeletionThreshold>(values.backDeletionThreshold, fallback, from("Back Deletion Threshold"));
}

void VqPGameplaySettings::initWithScreen(const std::shared_ptr<VqModelScreenScene>& screen)
{
    // An empty pointer leaves every value as it is.
    if (!screen) {
        return;
    }
    // Rejected field values fall back to defaultValues(), not to the start values loaded from the
    // general settings.
    const VqPGameplaySettings& defaults = defaultValues();
    const auto from = [&screen](std::string_view attribute) { return VqValueSource{attribute, screen->name()}; };
    // Writes twelve members; m_gameSpeed, the character's forces and every flag keep what they
    // had.
    take<&Self::m_gravity>(screen->gravity(), defaults, from("Gravity"));
    take<&Self::m_simulationTimeScale>(screen->timeWarp(), defaults, from("Time Warp"));
    take<&Self::m_friction>(screen->friction(), defaults, from("Friction"));
    // The field's velocity drag is taken as given, unlike loadValues, which stores one minus the
    // general settings' share.
    take<&Self::m_velocityScale>(screen->velocityDrag(), defaults, from("Velocity Drag"));
    take<&Self::m_restitution>(screen->bounce(), defaults, from("Bounce"));
    take<&Self::m_scoreMultiplier>(screen->scoreMultiplier(), defaults, from("Score Multiplier"));
    take<&Self::m_gameplayAngleDirection>(screen->gameDirection(), defaults, from("Game Direction"));
    // A forced movement or deletion threshold component of the field gives those values
    // in place of the field's own attributes.
    const auto& forced = screen->forcedMovement();
    // With a forced movement component, the three speed values log under the component's name and
    // its attribute names; without one, they log under the field's name and attributes.
    const auto speedFrom = [&](std::string_view component, std::string_view field) {
        return forced ? VqValueSource{component, forced->name()} : from(field);
    };
    take<&Self::m_gameSpeedMin>(screen->gameSpeedMin(), defaults, speedFrom("Froce Min", "Game Speed Min"));
    take<&Self::m_gameSpeedMax>(screen->gameSpeedMax(), defaults, speedFrom("Force Max", "Game Speed Max"));
    take<&Self::m_gameSpeedIncrease>(screen->speedIncrease(), defaults, speedFrom("Force Increase", "Speed Increase"));
    const auto& threshold = screen->deletionThreshold();
    // The attribute name is the same either way; only the model named in the log changes.
    const auto thresholdFrom = [&](std::string_view attribute) {
        return threshold ? VqValueSource{attribute, threshold->name()} : from(attribute);
    };
    take<&Self::m_sidesDeletionThreshold>(screen->sidesDeletionThreshold(), defaults,
                                          thresholdFrom("Sides Deletion Threshold"));
    take<&Self::m_backDeletionThreshold>(screen->backDeletionThreshold(), defaults,
                                         thresholdFrom("Back Deletion Threshold"));
}

void VqPGameplaySettings::initWithCharacter(
    const std::shared_ptr<VqModelComponentCharacterGameplaySettings>& settings)
{
    // An empty pointer leaves every value as it is.
    if (!settings) {
        return;
    }
    // As in initWithScreen, a rejected value falls back to defaultValues(), not to the running
    // value.
    const VqPGameplaySettings& defaults = defaultValues();
    const auto from = [&settings](std::string_view attribute) { return VqValueSource{attribute, settings->name()}; };
    take<&Self::m_moveSpeed>(settings->maxSpeed(), defaults, from("Max Speed"));
    take<&Self::m_bounceForce>(settings->bounceForce(), defaults, from("Bounce Force"));
    take<&Self::m_upForce>(settings->jumpForce(), defaults, from("Jump Force"));
    take<&Self::m_upForceDuration>(settings->jumpTimeout(), defaults, from("Jump Timeout"));
    take<&Self::m_upForceCounter>(settings->jumpCounter(), defaults, from("Jump Counter"));
    take<&Self::m_jumpGroundThreshold>(settings->groundThreshold(), defaults, from("Ground Threshold"));
    take<&Self::m_leftLeanForce>(settings->leftLeanForce(), defaults, from("Left Lean Force"));
    take<&Self::m_rightLeanForce>(settings->rightLeanForce(), defaults, from("Right Lean Force"));
    take<&Self::m_characterFriction>(settings->airDrag(), defaults, from("Air Drag"));
    take<&Self::m_rotationScale>(settings->rotationDrag(), defaults, from("Rotation Drag"));
    take<&Self::m_platformFriction>(settings->platformFriction(), defaults, from("Platform Friction"));
    // The five flags are copied unchecked: fixed position comes from the component's direct
    // movement, and auto image direction from its image direction.
    m_upForceFromGround = settings->jumpFromGround();
    m_fixedPosition = settings->directMovement();
    m_forcedMovement = settings->forcedMovement();
    m_fixedRotation = settings->fixedRotation();
    m_autoImageDirection = settings->imageDirection();
}

void VqPGameplaySettings::pushSettings()
{
    // Example: with two power-ups open, the count goes from 0 to 1 (values kept) and then from 1
    // to 2 (kept copy untouched). Ending both restores only when the count goes from 1 to 0, so
    // the values from before the first power-up come back.
    ++m_overrideCount;
    // A nested override keeps what the outermost one saved.
    if (m_overrideCount < 2) {
        keepValues();
    }
}

void VqPGameplaySettings::popSettings()
{
    // Extra pops, and pops after resetOverrideCount, change nothing.
    if (m_overrideCount == 0) {
        return;
    }
    --m_overrideCount;
    if (m_overrideCount <= 0) {
        restoreValues();
    }
}

void VqPGameplaySettings::keepValues()
{
    // Rows are written in table order under their keys, and each call overwrites the previous
    // texts.
    for (const Value& kept : kValues) {
        if (!kept.kept) {
            continue;
        }
        // Formats each stored type: a point as {x,y} with three decimals, which CCPointFromString
        // reads back; a float with six decimals; a bool as 1 or 0. Example: gravity (0, -9.8) is
        // kept as "{0.000,-9.800}", so a coordinate of 0.1234 comes back as 0.123.
        CCString* text = std::visit(
            [this](auto field) {
                using T = std::remove_reference_t<decltype(this->*field)>;
                const T& value = this->*field;
                if constexpr (std::is_same_v<T, CCPoint>) {
                    return CCString::createWithFormat("{%.3f,%.3f}", value.x, value.y);
                } else if constexpr (std::is_same_v<T, float>) {
                    return CCString::createWithFormat("%f", value);
                } else {
                    return CCString::createWithFormat("%d", value ? 1 : 0);
                }
            },
            kept.field);
        savedValues().setObject(text, kept.key);
    }
}

// The kept texts are of checked values; read back, they are held to their ranges all the
// same, without a log line of their own.
void VqPGameplaySettings::restoreValues()
{
    for (const Value& kept : kValues) {
        if (!kept.kept) {
            continue;
        }
        // Looks up the text that keepValues wrote under the row's key.
        const CCString* text = savedValues().valueForKey(kept.key);
        std::visit(
            [this, text, &kept](auto field) {
                using T = std::remove_reference_t<decltype(this->*field)>;
                // The fallback is defaultValues(), not the running value, because the running
                // value is the one being replaced.
                const VqPGameplaySettings& defaults = defaultValues();
                if constexpr (std::is_same_v<T, CCPoint>) {
                    const CCPoint point = CCPointFromString(text->getCString());
                    this->*field = vqUsableGameplayValue(point, defaults.*field, kept.range);
                } else if constexpr (std::is_same_v<T, float>) {
                    this->*field = vqUsableGameplayValue(text->floatValue(), defaults.*field, kept.range);
                } else {
                    // A bool takes the text's own boolean reading and has no range.
                    this->*field = text->boolValue();
                }
            },
            kept.field);
    }
}

// Under the power-up model's attribute names; the values are already in the running
// settings' units.
void VqPGameplaySettings::applyPowerupOverrides(const VqPowerupGameplayOverrides& overrides)
{
    // Pushing before any write lets the outermost power-up keep the values from before all
    // power-ups.
    pushSettings();
    const auto from = [&overrides](std::string_view attribute) {
        return VqValueSource{attribute, overrides.powerupName};
    };
    // The fallback is *this throughout, so a rejected power-up value keeps the value the field
    // runs on.
    take<&Self::m_moveSpeed>(overrides.moveSpeed, *this, from("Max Speed"));
    take<&Self::m_gravity>(overrides.gravity, *this, from("Gravity"));
    take<&Self::m_upForce>(overrides.upForce, *this, from("Jump Force"));
    take<&Self::m_upForceCounter>(overrides.upForceCounter, *this, from("Jump Counter"));
    take<&Self::m_upForceDuration>(overrides.upForceDuration, *this, from("Jump Timeout"));
    // Written only when overrides.jumpGroundThreshold tests true; otherwise the running threshold
    // stays.
    if (overrides.jumpGroundThreshold) {
        take<&Self::m_jumpGroundThreshold>(*overrides.jumpGroundThreshold, *this, from("Ground Threshold"));
    }
    // Copied unchecked, like the other flag below.
    m_upForceFromGround = overrides.jumpFromGround;
    take<&Self::m_rightLeanForce>(overrides.rightLeanForce, *this, from("Right Lean Force"));
    take<&Self::m_leftLeanForce>(overrides.leftLeanForce, *this, from("Left Lean Force"));
    take<&Self::m_gameSpeedMin>(overrides.gameSpeedMin, *this, from("Game Speed Min"));
    take<&Self::m_gameSpeedMax>(overrides.gameSpeedMax, *this, from("Game Speed Max"));
    take<&Self::m_gameSpeedIncrease>(overrides.gameSpeedIncrease, *this, from("Speed Increase"));
    take<&Self::m_friction>(overrides.friction, *this, from("Friction"));
    take<&Self::m_simulationTimeScale>(overrides.simulationTimeScale, *this, from("Time Warp"));
    take<&Self::m_velocityScale>(overrides.velocityScale, *this, from("Velocity Drag"));
    take<&Self::m_rotationScale>(overrides.rotationScale, *this, from("Rotation Drag"));
    take<&Self::m_bounceForce>(overrides.bounceForce, *this, from("Bounce Force"));
    take<&Self::m_restitution>(overrides.restitution, *this, from("Bounce"));
    take<&Self::m_scoreMultiplier>(overrides.scoreMultiplier, *this, from("Score Multiplier"));
    take<&Self::m_characterFriction>(overrides.characterFriction, *this, from("Air Drag"));
    take<&Self::m_platformFriction>(overrides.platformFriction, *this, from("Platform Friction"));
    take<&Self::m_gameplayAngleDirection>(overrides.gameplayAngle, *this, from("Game Direction"));
    // No setter: a power-up is the one writer besides the models and the restore.
    m_fixedRotation = overrides.fixedRotation;
}

CCPoint VqPGameplaySettings::gameplayDirection() const
{
    // The angle is negated before the conversion to radians, which flips y: 0 degrees gives (1, 0)
    // and 90 degrees gives about (0, -1).
    return ccpForAngle(-m_gameplayAngleDirection * kRadiansPerDegree);
}
