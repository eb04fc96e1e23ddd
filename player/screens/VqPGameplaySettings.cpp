#include "screens/VqPGameplaySettings.h"

#include "catalogue/VqCatalogueServices.h"
#include "catalogue/behaviour/VqModelComponentCharacterGameplaySettings.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "catalogue/settings/VqModelGeneralSettings.h"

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

// One value an override keeps: its key in the saved dictionary and its field.
struct VqPGameplaySettings::KeptValue {
    const char* key;
    std::variant<CCPoint VqPGameplaySettings::*, float VqPGameplaySettings::*, bool VqPGameplaySettings::*> field;
};

// In the order they are written and read back.
const VqPGameplaySettings::KeptValue VqPGameplaySettings::kKeptValues[] = {
    {"moveSpeed", &VqPGameplaySettings::m_moveSpeed},
    {"gravity", &VqPGameplaySettings::m_gravity},
    {"upForce", &VqPGameplaySettings::m_upForce},
    {"upForceCounter", &VqPGameplaySettings::m_upForceCounter},
    {"upForceDuration", &VqPGameplaySettings::m_upForceDuration},
    {"upForceFromGround", &VqPGameplaySettings::m_upForceFromGround},
    {"rightLeanForce", &VqPGameplaySettings::m_rightLeanForce},
    {"leftLeanForce", &VqPGameplaySettings::m_leftLeanForce},
    {"gameSpeedMin", &VqPGameplaySettings::m_gameSpeedMin},
    {"gameSpeedMax", &VqPGameplaySettings::m_gameSpeedMax},
    {"gameSpeedIncrease", &VqPGameplaySettings::m_gameSpeedIncrease},
    {"friction", &VqPGameplaySettings::m_friction},
    {"simulationTimeScale", &VqPGameplaySettings::m_simulationTimeScale},
    {"velocityScale", &VqPGameplaySettings::m_velocityScale},
    {"rotationScale", &VqPGameplaySettings::m_rotationScale},
    {"bounceForce", &VqPGameplaySettings::m_bounceForce},
    {"restitution", &VqPGameplaySettings::m_restitution},
    {"scoreMultiplier", &VqPGameplaySettings::m_scoreMultiplier},
    {"characterFriction", &VqPGameplaySettings::m_characterFriction},
    {"platformFriction", &VqPGameplaySettings::m_platformFriction},
    {"gameplayAngleDirection", &VqPGameplaySettings::m_gameplayAngleDirection},
    {"fixedRotation", &VqPGameplaySettings::m_fixedRotation},
};

VqPGameplaySettings& VqPGameplaySettings::instance()
{
    // Never deleted: objects keep its address for as long as the program runs.
    static VqPGameplaySettings* const settings = new VqPGameplaySettings();
    return *settings;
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
    settings.m_savedValues->removeAllObjects();
    settings.m_overrideCount = 0;
    // The general settings may be replaced before the next run reads them.
    settings.m_generalSettings.reset();
    g_startValuesStale = true;
}

VqPGameplaySettings::VqPGameplaySettings() : m_savedValues(new CCDictionary()) {}

void VqPGameplaySettings::loadStartValues()
{
    m_generalSettings = VqModelGeneralSettings::sharedInstance();
    const VqPhysicsDefaults& defaults = m_generalSettings->physicsDefaults();
    m_gravity = defaults.gravity;
    m_moveSpeed = defaults.moveSpeed;
    m_bounceForce = defaults.bounceForce;
    m_upForce = defaults.jump;
    m_upForceDuration = defaults.jumpTimeout;
    m_upForceCounter = defaults.jumpCounter;
    m_jumpGroundThreshold = defaults.jumpGroundThreshold;
    m_leftLeanForce = defaults.leftLeanForce;
    m_rightLeanForce = defaults.rightLeanForce;
    m_simulationTimeScale = defaults.simulationTimeScale;
    m_friction = defaults.friction;
    m_characterFriction = defaults.characterFriction;
    // The general settings hold the share of velocity kept, the field the share lost.
    m_velocityScale = 1.0f - defaults.velocityScale;
    m_rotationScale = defaults.rotationScale;
    m_restitution = defaults.restitution;
    m_platformFriction = defaults.platformFriction;
    m_scoreMultiplier = defaults.scoreMultiplier;
    m_upForceFromGround = defaults.jumpFromGround;
    m_fixedPosition = defaults.fixedPosition;
    m_forcedMovement = defaults.forcedMovement;
    m_fixedRotation = defaults.fixedRotation;
    m_autoImageDirection = defaults.autoImageDirection;
    m_gameSpeedMin = defaults.gameSpeedMin;
    m_gameSpeedMax = defaults.gameSpeedMax;
    m_gameSpeed = defaults.gameSpeedCurrent;
    m_gameSpeedIncrease = defaults.gameSpeedIncrease;
    m_gameplayAngleDirection = m_generalSettings->gameAngleDirection();
    m_sidesDeletionThreshold = defaults.sidesDeletionThreshold;
    m_backDeletionThreshold = defaults.backDeletionThreshold;
    m_overrideCount = 0;
    m_savedValues->removeAllObjects();
}

void VqPGameplaySettings::initWithScreen(const std::shared_ptr<VqModelScreenScene>& screen)
{
    if (!screen) {
        return;
    }
    m_gravity = screen->gravity();
    m_simulationTimeScale = screen->timeWarp();
    m_friction = screen->friction();
    m_velocityScale = screen->velocityDrag();
    m_restitution = screen->bounce();
    m_scoreMultiplier = screen->scoreMultiplier();
    m_gameSpeedMin = screen->gameSpeedMin();
    m_gameSpeedMax = screen->gameSpeedMax();
    m_gameSpeedIncrease = screen->speedIncrease();
    m_gameplayAngleDirection = screen->gameDirection();
    m_sidesDeletionThreshold = screen->sidesDeletionThreshold();
    m_backDeletionThreshold = screen->backDeletionThreshold();
}

void VqPGameplaySettings::initWithCharacter(
    const std::shared_ptr<VqModelComponentCharacterGameplaySettings>& settings)
{
    if (!settings) {
        return;
    }
    m_moveSpeed = settings->maxSpeed();
    m_bounceForce = settings->bounceForce();
    m_upForce = settings->jumpForce();
    m_upForceDuration = settings->jumpTimeout();
    m_upForceCounter = settings->jumpCounter();
    m_jumpGroundThreshold = settings->groundThreshold();
    m_leftLeanForce = settings->leftLeanForce();
    m_rightLeanForce = settings->rightLeanForce();
    m_characterFriction = settings->airDrag();
    m_rotationScale = settings->rotationDrag();
    m_platformFriction = settings->platformFriction();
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
    for (const KeptValue& kept : kKeptValues) {
        CCString* text = std::visit(
            [this](auto field) {
                using Value = std::remove_reference_t<decltype(this->*field)>;
                const Value& value = this->*field;
                if constexpr (std::is_same_v<Value, CCPoint>) {
                    return CCString::createWithFormat("{%.3f,%.3f}", value.x, value.y);
                } else if constexpr (std::is_same_v<Value, float>) {
                    return CCString::createWithFormat("%f", value);
                } else {
                    return CCString::createWithFormat("%d", value ? 1 : 0);
                }
            },
            kept.field);
        m_savedValues->setObject(text, kept.key);
    }
}

void VqPGameplaySettings::restoreValues()
{
    for (const KeptValue& kept : kKeptValues) {
        const CCString* text = m_savedValues->valueForKey(kept.key);
        std::visit(
            [this, text](auto field) {
                using Value = std::remove_reference_t<decltype(this->*field)>;
                if constexpr (std::is_same_v<Value, CCPoint>) {
                    this->*field = CCPointFromString(text->getCString());
                } else if constexpr (std::is_same_v<Value, float>) {
                    this->*field = text->floatValue();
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
