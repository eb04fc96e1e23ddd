#include "screens/VqPGameplaySettings.h"

#include "catalogue/VqCatalogueServices.h"
#include "catalogue/behaviour/VqModelComponentCharacterGameplaySettings.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "catalogue/settings/VqPhysicsDefaults.h"
#include "model/VqAssert.h"
#include "screens/VqGameplayValueRanges.h"
#include "services/VqLog.h"

#include "base/CCDictionary.h"
#include "base/CCGeometry.h"
#include "base/CCString.h"

#include <type_traits>
#include <variant>

namespace {

// Set by purgeShared: the next shared() reloads the start values.
bool g_startValuesStale = true;

void installPowerupHook()
{
    catalogueServices().applyPowerupOverrides = [](const VqPowerupGameplayOverrides& overrides) {
        VqPGameplaySettings::shared().applyPowerupOverrides(overrides);
    };
}

} // namespace

// One running value: its name (the key an override keeps it under), its field, the range
// it is held to and whether an override keeps it.
struct VqPGameplaySettings::Value {
    const char* key;
    std::variant<CCPoint Self::*, float Self::*, bool Self::*> field;
    VqGameplayRange range;
    bool kept;
};

// The kept values first, in the order they are written and read back.
const VqPGameplaySettings::Value VqPGameplaySettings::kValues[] = {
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

VqPGameplaySettings& VqPGameplaySettings::instance()
{
    // Never deleted: objects keep its address for as long as the program runs.
    static VqPGameplaySettings* const settings = new VqPGameplaySettings();
    return *settings;
}

const VqPGameplaySettings& VqPGameplaySettings::defaultValues()
{
    static const VqPGameplaySettings* const defaults = [] {
        auto* settings = new VqPGameplaySettings();
        settings->loadValues(VqPhysicsDefaults{}, 0.0f, *settings);
        return settings;
    }();
    return *defaults;
}

VqPGameplaySettings& VqPGameplaySettings::shared()
{
    VqPGameplaySettings& settings = instance();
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
    settings.savedValues().removeAllObjects();
    settings.m_overrideCount = 0;
    // The general settings may be replaced before the next run reads them.
    settings.m_generalSettings.reset();
    g_startValuesStale = true;
}

CCDictionary& VqPGameplaySettings::savedValues()
{
    if (m_savedValues == nullptr) {
        m_savedValues = new CCDictionary();
    }
    return *m_savedValues;
}

template <class T>
const VqPGameplaySettings::Value& VqPGameplaySettings::valueOf(T Self::*field)
{
    for (const Value& value : kValues) {
        if (const auto* member = std::get_if<T Self::*>(&value.field); member != nullptr && *member == field) {
            return value;
        }
    }
    VQ_ASSERT(false, "a gameplay value missing from the table of values");
    return kValues[0];
}

template <class T>
void VqPGameplaySettings::take(T Self::*field, const T& wanted, const VqPGameplaySettings& fallback)
{
    const Value& value = valueOf(field);
    const T usable = vqUsableGameplayValue(wanted, fallback.*field, value.range);
    // A NaN compares unequal to its replacement too.
    if constexpr (std::is_same_v<T, CCPoint>) {
        if (!(usable.x == wanted.x && usable.y == wanted.y)) {
            VqLog("[VqPGameplaySettings] %s %f %f is out of range; using %f %f", value.key,
                  static_cast<double>(wanted.x), static_cast<double>(wanted.y), static_cast<double>(usable.x),
                  static_cast<double>(usable.y));
        }
    } else if (!(usable == wanted)) {
        VqLog("[VqPGameplaySettings] %s %f is out of range; using %f", value.key, static_cast<double>(wanted),
              static_cast<double>(usable));
    }
    this->*field = usable;
}

// The setters in the header take these two.
template void VqPGameplaySettings::take(CCPoint Self::*, const CCPoint&, const VqPGameplaySettings&);
template void VqPGameplaySettings::take(float Self::*, const float&, const VqPGameplaySettings&);

void VqPGameplaySettings::loadStartValues()
{
    m_generalSettings = VqModelGeneralSettings::sharedInstance();
    loadValues(m_generalSettings->physicsDefaults(), m_generalSettings->gameAngleDirection(), defaultValues());
    m_overrideCount = 0;
    savedValues().removeAllObjects();
}

void VqPGameplaySettings::loadValues(const VqPhysicsDefaults& values, float gameplayAngle,
                                     const VqPGameplaySettings& fallback)
{
    take(&Self::m_gravity, values.gravity, fallback);
    take(&Self::m_moveSpeed, values.moveSpeed, fallback);
    take(&Self::m_bounceForce, values.bounceForce, fallback);
    take(&Self::m_upForce, values.jump, fallback);
    take(&Self::m_upForceDuration, values.jumpTimeout, fallback);
    take(&Self::m_upForceCounter, values.jumpCounter, fallback);
    take(&Self::m_jumpGroundThreshold, values.jumpGroundThreshold, fallback);
    take(&Self::m_leftLeanForce, values.leftLeanForce, fallback);
    take(&Self::m_rightLeanForce, values.rightLeanForce, fallback);
    take(&Self::m_simulationTimeScale, values.simulationTimeScale, fallback);
    take(&Self::m_friction, values.friction, fallback);
    take(&Self::m_characterFriction, values.characterFriction, fallback);
    // The general settings hold the share of velocity kept, the field the share lost.
    take(&Self::m_velocityScale, 1.0f - values.velocityScale, fallback);
    take(&Self::m_rotationScale, values.rotationScale, fallback);
    take(&Self::m_restitution, values.restitution, fallback);
    take(&Self::m_platformFriction, values.platformFriction, fallback);
    take(&Self::m_scoreMultiplier, values.scoreMultiplier, fallback);
    m_upForceFromGround = values.jumpFromGround;
    m_fixedPosition = values.fixedPosition;
    m_forcedMovement = values.forcedMovement;
    m_fixedRotation = values.fixedRotation;
    m_autoImageDirection = values.autoImageDirection;
    take(&Self::m_gameSpeedMin, values.gameSpeedMin, fallback);
    take(&Self::m_gameSpeedMax, values.gameSpeedMax, fallback);
    take(&Self::m_gameSpeed, values.gameSpeedCurrent, fallback);
    take(&Self::m_gameSpeedIncrease, values.gameSpeedIncrease, fallback);
    take(&Self::m_gameplayAngleDirection, gameplayAngle, fallback);
    take(&Self::m_sidesDeletionThreshold, values.sidesDeletionThreshold, fallback);
    take(&Self::m_backDeletionThreshold, values.backDeletionThreshold, fallback);
}

void VqPGameplaySettings::initWithScreen(const std::shared_ptr<VqModelScreenScene>& screen)
{
    if (!screen) {
        return;
    }
    const VqPGameplaySettings& defaults = defaultValues();
    take(&Self::m_gravity, screen->gravity(), defaults);
    take(&Self::m_simulationTimeScale, screen->timeWarp(), defaults);
    take(&Self::m_friction, screen->friction(), defaults);
    take(&Self::m_velocityScale, screen->velocityDrag(), defaults);
    take(&Self::m_restitution, screen->bounce(), defaults);
    take(&Self::m_scoreMultiplier, screen->scoreMultiplier(), defaults);
    take(&Self::m_gameSpeedMin, screen->gameSpeedMin(), defaults);
    take(&Self::m_gameSpeedMax, screen->gameSpeedMax(), defaults);
    take(&Self::m_gameSpeedIncrease, screen->speedIncrease(), defaults);
    take(&Self::m_gameplayAngleDirection, screen->gameDirection(), defaults);
    take(&Self::m_sidesDeletionThreshold, screen->sidesDeletionThreshold(), defaults);
    take(&Self::m_backDeletionThreshold, screen->backDeletionThreshold(), defaults);
}

void VqPGameplaySettings::initWithCharacter(
    const std::shared_ptr<VqModelComponentCharacterGameplaySettings>& settings)
{
    if (!settings) {
        return;
    }
    const VqPGameplaySettings& defaults = defaultValues();
    take(&Self::m_moveSpeed, settings->maxSpeed(), defaults);
    take(&Self::m_bounceForce, settings->bounceForce(), defaults);
    take(&Self::m_upForce, settings->jumpForce(), defaults);
    take(&Self::m_upForceDuration, settings->jumpTimeout(), defaults);
    take(&Self::m_upForceCounter, settings->jumpCounter(), defaults);
    take(&Self::m_jumpGroundThreshold, settings->groundThreshold(), defaults);
    take(&Self::m_leftLeanForce, settings->leftLeanForce(), defaults);
    take(&Self::m_rightLeanForce, settings->rightLeanForce(), defaults);
    take(&Self::m_characterFriction, settings->airDrag(), defaults);
    take(&Self::m_rotationScale, settings->rotationDrag(), defaults);
    take(&Self::m_platformFriction, settings->platformFriction(), defaults);
    m_upForceFromGround = settings->jumpFromGround();
    m_fixedPosition = settings->directMovement();
    m_forcedMovement = settings->forcedMovement();
    m_fixedRotation = settings->fixedRotation();
    m_autoImageDirection = settings->imageDirection();
}

void VqPGameplaySettings::pushSettings()
{
    ++m_overrideCount;
    // A nested override keeps what the outermost one saved.
    if (m_overrideCount < 2) {
        keepValues();
    }
}

void VqPGameplaySettings::popSettings()
{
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
    for (const Value& kept : kValues) {
        if (!kept.kept) {
            continue;
        }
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

// The kept texts are of checked values; read back, they pass the check again all the same.
void VqPGameplaySettings::restoreValues()
{
    for (const Value& kept : kValues) {
        if (!kept.kept) {
            continue;
        }
        const CCString* text = savedValues().valueForKey(kept.key);
        std::visit(
            [this, text](auto field) {
                using T = std::remove_reference_t<decltype(this->*field)>;
                if constexpr (std::is_same_v<T, CCPoint>) {
                    take(field, CCPointFromString(text->getCString()), defaultValues());
                } else if constexpr (std::is_same_v<T, float>) {
                    take(field, text->floatValue(), defaultValues());
                } else {
                    this->*field = text->boolValue();
                }
            },
            kept.field);
    }
}

void VqPGameplaySettings::applyPowerupOverrides(const VqPowerupGameplayOverrides& overrides)
{
    pushSettings();
    setMoveSpeed(overrides.moveSpeed.x, overrides.moveSpeed.y);
    setGravity(overrides.gravity);
    setUpForce(overrides.upForce);
    setUpForceCounter(overrides.upForceCounter);
    setUpForceDuration(overrides.upForceDuration);
    if (overrides.jumpGroundThreshold) {
        setJumpGroundThreshold(*overrides.jumpGroundThreshold);
    }
    setJumpFromGround(overrides.jumpFromGround);
    setRightLeanForce(overrides.rightLeanForce);
    setLeftLeanForce(overrides.leftLeanForce);
    setGameSpeedMin(overrides.gameSpeedMin);
    setGameSpeedMax(overrides.gameSpeedMax);
    setGameSpeedIncrease(overrides.gameSpeedIncrease);
    setFriction(overrides.friction);
    setSimulationTimeScale(overrides.simulationTimeScale);
    setVelocityScale(overrides.velocityScale);
    setRotationScale(overrides.rotationScale);
    setBounceForce(overrides.bounceForce);
    setRestitution(overrides.restitution);
    setScoreMultiplier(overrides.scoreMultiplier);
    setCharacterFriction(overrides.characterFriction.x, overrides.characterFriction.y);
    setPlatformFriction(overrides.platformFriction);
    setGameplayAngle(overrides.gameplayAngle);
    // No setter: a power-up is the one writer besides the models and the restore.
    m_fixedRotation = overrides.fixedRotation;
}

CCPoint VqPGameplaySettings::gameplayDirection() const
{
    return ccpForAngle(-m_gameplayAngleDirection * kRadiansPerDegree);
}
