// VqModelAssetPowerup: a collectable defined once and placed many times: what it does
// ("Powerup Type": "kPowerupCoin", "kPowerupMagnet", "kPowerupGameplay", ...), its
// animations and sounds, its rewards, how long it lasts and how often it appears, and,
// for a "kPowerupGameplay" power-up, the physics and speed values that replace the
// running gameplay settings while it lasts.
#pragma once

#include "catalogue/VqCatalogueServices.h"
#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/objects/VqModelAsset.h"
#include "catalogue/media/VqModelSound.h"
#include "catalogue/VqSaturatingInt.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"

#include <memory>
#include <string>

class VqModelAssetPowerup : public VqModelClass<VqModelAssetPowerup, VqModelAsset> {
public:
    static constexpr const char kClassName[] = "VqModelAssetPowerup";

    explicit VqModelAssetPowerup(const std::string& name = "Powerup");
    VqModelAssetPowerup(const VqModelAssetPowerup& source);

    // The container that "Idle Animation" was last made to animate.
    std::shared_ptr<VqModelSpriteContainer> spriteContainer() const override;

    std::shared_ptr<VqModelAnimation> idleAnimation() const { return attributeValue(m_idleAnimation); }
    const std::string& powerupType() const { return attributeValue(m_powerupType); }
    std::shared_ptr<VqModelAnimation> startAnimation() const { return attributeValue(m_startAnimation); }
    // "kPowerupCharacterConstraint", "kPowerupScreenConstraint" or "kPowerupNone".
    const std::string& animationPlacement() const { return attributeValue(m_animationPlacement); }
    // "kReplaceBehaviour" or "kOverlayBehaviour".
    const std::string& animationBehaviour() const { return attributeValue(m_animationBehaviour); }
    std::shared_ptr<VqModelSound> idleSound() const { return attributeValue(m_idleSound); }
    std::shared_ptr<VqModelSound> startSound() const { return attributeValue(m_startSound); }
    std::shared_ptr<VqModelSound> endSound() const { return attributeValue(m_endSound); }
    int rewardCoins() const { return saturatingInt(attributeValue(m_rewardCoins)); }
    bool showCoinReward() const { return attributeValue(m_showCoinReward); }
    int rewardPoints() const { return saturatingInt(attributeValue(m_rewardPoints)); }
    bool showPointsReward() const { return attributeValue(m_showPointsReward); }
    // Seconds.
    float duration() const { return attributeValue(m_duration); }
    int appearanceChance() const { return saturatingInt(attributeValue(m_appearanceChance)); }
    float cameraShake() const { return attributeValue(m_cameraShake); }
    float cameraFlash() const { return attributeValue(m_cameraFlash); }

    // The overrides in the running settings' units. Every value is taken, set in the
    // file or not, except an empty "Ground Threshold".
    VqPowerupGameplayOverrides gameplayOverrides() const;
    // Hands the overrides to the running gameplay settings, which keep their current
    // values for the restore when the power-up ends.
    void applyGameplaySettings() const;

private:
    static const auto& attributeTable();

    VqAttributeAnimation* m_idleAnimation = nullptr;
    VqAttributeStringList* m_powerupType = nullptr;
    VqAttributeAnimation* m_startAnimation = nullptr;
    VqAttributeStringList* m_animationPlacement = nullptr;
    VqAttributeStringList* m_animationBehaviour = nullptr;
    VqAttributeSound* m_idleSound = nullptr;
    VqAttributeSound* m_startSound = nullptr;
    VqAttributeSound* m_endSound = nullptr;
    VqAttributeFloat* m_rewardCoins = nullptr;
    VqAttributeBool* m_showCoinReward = nullptr;
    VqAttributeFloat* m_rewardPoints = nullptr;
    VqAttributeBool* m_showPointsReward = nullptr;
    VqAttributeFloat* m_duration = nullptr;
    VqAttributeFloat* m_appearanceChance = nullptr;
    VqAttributeFloat* m_cameraShake = nullptr;
    VqAttributeFloat* m_cameraFlash = nullptr;
    // The gameplay overrides.
    VqAttributePoint* m_maxSpeed = nullptr;
    VqAttributePoint* m_gravity = nullptr;
    VqAttributePoint* m_jumpForce = nullptr;
    VqAttributeFloat* m_jumpCounter = nullptr;
    VqAttributeFloat* m_jumpTimeout = nullptr;
    VqAttributeFloat* m_groundThreshold = nullptr;
    VqAttributeBool* m_jumpFromGround = nullptr;
    VqAttributeFloat* m_rightLeanForce = nullptr;
    VqAttributeFloat* m_leftLeanForce = nullptr;
    VqAttributeFloat* m_gameSpeedMin = nullptr;
    VqAttributeFloat* m_gameSpeedMax = nullptr;
    VqAttributeFloat* m_speedIncrease = nullptr;
    VqAttributeFloat* m_friction = nullptr;
    VqAttributeFloat* m_timeWarp = nullptr;
    VqAttributeFloat* m_velocityDrag = nullptr;
    VqAttributeFloat* m_rotationDrag = nullptr;
    VqAttributePoint* m_bounceForce = nullptr;
    VqAttributeFloat* m_bounce = nullptr;
    VqAttributeFloat* m_scoreMultiplier = nullptr;
    VqAttributePoint* m_airDrag = nullptr;
    VqAttributeFloat* m_platformFriction = nullptr;
    VqAttributeFloat* m_gameDirection = nullptr;
    VqAttributeBool* m_fixedRotation = nullptr;
};
