/*
 * Creates the power-up's attributes from one shared table, marks "Ground Threshold" empty on a new
 * power-up, and turns the gameplay attributes into a VqPowerupGameplayOverrides record.
 * gameplayOverrides reads every gameplay attribute, scales most of them by a fixed divisor and
 * copies the threshold only when it was set. applyGameplaySettings builds that record afresh on
 * each call and passes it to the catalogue services.
 */
#include "catalogue/assets/VqModelAssetPowerup.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

namespace {

// "Ground Threshold" starts empty: a power-up that never set it leaves the running
// threshold alone. The dictionary form is the attribute's one public way to mark it.
void markEmpty(VqAttributeFloat& attribute)
{
    attribute.setEmptyAllowed(true);
    CCDictionary* form = CCDictionary::create();
    form->setObject(CCString::create("1"), "isEmpty");
    attribute.setFromDictionary(form);
}

} // namespace

const auto& VqModelAssetPowerup::attributeTable()
{
    using Self = VqModelAssetPowerup;
    static const VqAttributeTable table{
        vqAttribute(&Self::m_idleAnimation, "Idle Animation"),
        vqAttribute(&Self::m_powerupType, "Powerup Type"),
        vqAttribute(&Self::m_startAnimation, "Start Animation"),
        vqAttribute(&Self::m_animationPlacement, "Animation Placement"),
        vqAttribute(&Self::m_animationBehaviour, "Animation Behaviour"),
        vqAttribute(&Self::m_idleSound, "Idle Sound"),
        vqAttribute(&Self::m_startSound, "Start Sound"),
        vqAttribute(&Self::m_endSound, "End Sound"),
        vqAttribute(&Self::m_rewardCoins, "Reward Coins"),
        vqAttribute(&Self::m_showCoinReward, "Show coin reward"),
        vqAttribute(&Self::m_rewardPoints, "Reward Points"),
        vqAttribute(&Self::m_showPointsReward, "Show points reward"),
        vqAttribute(&Self::m_duration, "Duration"),
        vqAttribute(&Self::m_appearanceChance, "Appearance Chance"),
        vqAttribute(&Self::m_cameraShake, "Camera Shake"),
        vqAttribute(&Self::m_cameraFlash, "Camera Flash"),
        vqAttribute(&Self::m_maxSpeed, "Max Speed"),
        vqAttribute(&Self::m_gravity, "Gravity"),
        vqAttribute(&Self::m_jumpForce, "Jump Force"),
        vqAttribute(&Self::m_jumpCounter, "Jump Counter"),
        vqAttribute(&Self::m_jumpTimeout, "Jump Timeout"),
        vqAttribute(&Self::m_groundThreshold, "Ground Threshold"),
        vqAttribute(&Self::m_jumpFromGround, "Jump From Ground"),
        vqAttribute(&Self::m_rightLeanForce, "Right Lean Force"),
        vqAttribute(&Self::m_leftLeanForce, "Left Lean Force"),
        vqAttribute(&Self::m_gameSpeedMin, "Game Speed Min"),
        vqAttribute(&Self::m_gameSpeedMax, "Game Speed Max"),
        vqAttribute(&Self::m_speedIncrease, "Speed Increase"),
        vqAttribute(&Self::m_friction, "Friction"),
        vqAttribute(&Self::m_timeWarp, "Time Warp"),
        vqAttribute(&Self::m_velocityDrag, "Velocity Drag"),
        vqAttribute(&Self::m_rotationDrag, "Rotation Drag"),
        vqAttribute(&Self::m_bounceForce, "Bounce Force"),
        vqAttribute(&Self::m_bounce, "Bounce"),
        vqAttribute(&Self::m_scoreMultiplier, "Score Multiplier"),
        vqAttribute(&Self::m_airDrag, "Air Drag"),
        vqAttribute(&Self::m_platformFriction, "Platform Friction"),
        vqAttribute(&Self::m_gameDirection, "Game Direction"),
        vqAttribute(&Self::m_fixedRotation, "Fixed Rotation"),
    };
    return table;
}

VqModelAssetPowerup::VqModelAssetPowerup(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
    // Runs after create because markEmpty dereferences m_groundThreshold without a null check.
    markEmpty(*m_groundThreshold);
}

VqModelAssetPowerup::VqModelAssetPowerup(const VqModelAssetPowerup& source) : VqModelClass(source)
{
    // A copy does not mark the threshold empty again; its pointers start null and bind fills them,
    // so it keeps whatever the base copy carried over.
    attributeTable().bind(*this);
}

std::shared_ptr<VqModelSpriteContainer> VqModelAssetPowerup::spriteContainer() const
{
    return m_idleAnimation ? m_idleAnimation->spriteContainer() : nullptr;
}

// The divisors turn the editor's units into those of the running settings.
VqPowerupGameplayOverrides VqModelAssetPowerup::gameplayOverrides() const
{
    VqPowerupGameplayOverrides overrides;
    overrides.powerupName = name();
    // "Max Speed" is a point, divided per component: (30, 15) becomes (10, 5).
    overrides.moveSpeed = attributeValue(m_maxSpeed) / 3.0f;
    // Gravity, the jump counter and the jump timeout pass through unscaled.
    overrides.gravity = attributeValue(m_gravity);
    overrides.upForce = attributeValue(m_jumpForce) / 4.0f;
    overrides.upForceCounter = attributeValue(m_jumpCounter);
    overrides.upForceDuration = attributeValue(m_jumpTimeout);
    // Checked on the attribute itself so an empty threshold is told apart from a set one; when
    // empty, the record's field keeps the value it was constructed with.
    if (m_groundThreshold && !m_groundThreshold->isEmpty()) {
        overrides.jumpGroundThreshold = m_groundThreshold->value();
    }
    overrides.jumpFromGround = attributeValue(m_jumpFromGround);
    // Lean forces are given in hundredths: 50 becomes 0.5.
    overrides.rightLeanForce = attributeValue(m_rightLeanForce) / 100.0f;
    overrides.leftLeanForce = attributeValue(m_leftLeanForce) / 100.0f;
    // Speeds divide by 25: a minimum of 100 becomes 4.
    overrides.gameSpeedMin = attributeValue(m_gameSpeedMin) / 25.0f;
    overrides.gameSpeedMax = attributeValue(m_gameSpeedMax) / 25.0f;
    overrides.gameSpeedIncrease = attributeValue(m_speedIncrease) / 25.0f;
    overrides.friction = attributeValue(m_friction) / 100.0f;
    // A time warp of 50 gives a time scale of 1, and 100 gives 2.
    overrides.simulationTimeScale = attributeValue(m_timeWarp) / 50.0f;
    overrides.velocityScale = attributeValue(m_velocityDrag);
    overrides.rotationScale = attributeValue(m_rotationDrag);
    // Bounce force is a point, halved per component; a "Bounce" of 80 becomes a restitution of
    // 0.8.
    overrides.bounceForce = attributeValue(m_bounceForce) / 2.0f;
    overrides.restitution = attributeValue(m_bounce) / 100.0f;
    overrides.scoreMultiplier = attributeValue(m_scoreMultiplier);
    // "Air Drag" is a point, divided per component by 100 into the character friction.
    overrides.characterFriction = attributeValue(m_airDrag) / 100.0f;
    // Platform friction divides by 40: 20 becomes 0.5.
    overrides.platformFriction = attributeValue(m_platformFriction) / 40.0f;
    // The direction and the fixed rotation flag are copied as they stand.
    overrides.gameplayAngle = attributeValue(m_gameDirection);
    overrides.fixedRotation = attributeValue(m_fixedRotation);
    return overrides;
}

void VqModelAssetPowerup::applyGameplaySettings() const
{
    // Reads the attributes at call time, so edits made since an earlier call are included.
    catalogueServices().applyPowerupOverrides(gameplayOverrides());
}
