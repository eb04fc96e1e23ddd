// VqPGameplaySettings: the physics and speed values the running game field plays by
// (gravity, the character's forces, frictions, scales, the game-speed range, the gameplay
// angle, the deletion thresholds). They start from the general settings' physics
// defaults, the game field's model overwrites its share when a field is built, the
// character's gameplay-settings component its share when a character is made, and a
// gameplay power-up replaces them while it lasts: it pushes the running values first and
// pops them when it ends. Only the outermost push keeps a copy, as text, so restored
// points keep three decimals and floats six. Every number is checked on its way in,
// whoever writes it (VqGameplayValueRanges.h), so Box2D and the character's motion only
// ever see finite values of sane size, and the kept texts hold checked values. Main
// thread only.
//
// The first shared() installs the catalogue hook through which a power-up model applies
// its overrides.
#pragma once

#include "base/CCGeometry.h"

#include <memory>

class CCDictionary;
class VqModelComponentCharacterGameplaySettings;
class VqModelGeneralSettings;
class VqModelScreenScene;
struct VqPhysicsDefaults;
struct VqPowerupGameplayOverrides;

class VqPGameplaySettings {
public:
    // The one instance; it lives until the program ends, at one address.
    static VqPGameplaySettings& shared();
    // Back to the values of a fresh run: the next shared() starts over from the general
    // settings then in force and installs the power-up hook again.
    static void purgeShared();

    VqPGameplaySettings(const VqPGameplaySettings&) = delete;
    VqPGameplaySettings& operator=(const VqPGameplaySettings&) = delete;

    // The game field's own values: gravity, time warp, friction, drag, bounce, score
    // multiplier, game direction, speed range and deletion thresholds.
    void initWithScreen(const std::shared_ptr<VqModelScreenScene>& screen);
    // The character's values; an empty pointer changes nothing.
    void initWithCharacter(const std::shared_ptr<VqModelComponentCharacterGameplaySettings>& settings);

    // A gameplay power-up begins: the outermost one keeps the running values.
    void pushSettings();
    // A gameplay power-up ends: the last one open brings the kept values back.
    void popSettings();
    // A new scene abandons the open overrides without restoring; the kept copy stays.
    void resetOverrideCount() { m_overrideCount = 0; }
    int overrideCount() const { return m_overrideCount; }
    // Pushes, then takes the power-up's values; the ground threshold only when given.
    void applyPowerupOverrides(const VqPowerupGameplayOverrides& overrides);

    // The unit vector along which the field advances: (cos a, -sin a) for the angle a.
    CCPoint gameplayDirection() const;

    // Forces and speeds in physics units; angles in degrees; thresholds in points.
    CCPoint gravity() const { return m_gravity; }
    CCPoint moveSpeed() const { return m_moveSpeed; }
    CCPoint bounceForce() const { return m_bounceForce; }
    CCPoint upForce() const { return m_upForce; }
    float upForceDuration() const { return m_upForceDuration; }
    float upForceCounter() const { return m_upForceCounter; }
    float jumpGroundThreshold() const { return m_jumpGroundThreshold; }
    float leftLeanForce() const { return m_leftLeanForce; }
    float rightLeanForce() const { return m_rightLeanForce; }
    float simulationTimeScale() const { return m_simulationTimeScale; }
    float friction() const { return m_friction; }
    CCPoint characterFriction() const { return m_characterFriction; }
    float velocityScale() const { return m_velocityScale; }
    float rotationScale() const { return m_rotationScale; }
    float restitution() const { return m_restitution; }
    float platformFriction() const { return m_platformFriction; }
    float scoreMultiplier() const { return m_scoreMultiplier; }
    bool isJumpFromGround() const { return m_upForceFromGround; }
    bool isFixedPosition() const { return m_fixedPosition; }
    bool isForcedMovement() const { return m_forcedMovement; }
    bool isFixedRotation() const { return m_fixedRotation; }
    bool isAutoImageDirection() const { return m_autoImageDirection; }
    float gameSpeedMin() const { return m_gameSpeedMin; }
    float gameSpeedMax() const { return m_gameSpeedMax; }
    float gameSpeed() const { return m_gameSpeed; }
    float gameSpeedIncrease() const { return m_gameSpeedIncrease; }
    float gameplayAngle() const { return m_gameplayAngleDirection; }
    // Points beyond the left and right edges of the view that still count as visible.
    float backDeletionThreshold() const { return m_backDeletionThreshold; }
    // Points beyond the top and bottom edges that still count as visible.
    float sidesDeletionThreshold() const { return m_sidesDeletionThreshold; }

    // Each value is checked on its way in: one that is no finite number keeps the value
    // the field runs on, one past its range (VqGameplayValueRanges.h) is held at it, and
    // either replacement is logged.
    void setGravity(const CCPoint& gravity) { take(&Self::m_gravity, gravity, *this); }
    void setUpForce(const CCPoint& force) { take(&Self::m_upForce, force, *this); }
    void setBounceForce(const CCPoint& force) { take(&Self::m_bounceForce, force, *this); }
    void setMoveSpeed(float x, float y) { take(&Self::m_moveSpeed, CCPoint(x, y), *this); }
    void setCharacterFriction(float x, float y) { take(&Self::m_characterFriction, CCPoint(x, y), *this); }
    void setUpForceDuration(float seconds) { take(&Self::m_upForceDuration, seconds, *this); }
    void setUpForceCounter(float value) { take(&Self::m_upForceCounter, value, *this); }
    void setJumpGroundThreshold(float value) { take(&Self::m_jumpGroundThreshold, value, *this); }
    void setLeftLeanForce(float force) { take(&Self::m_leftLeanForce, force, *this); }
    void setRightLeanForce(float force) { take(&Self::m_rightLeanForce, force, *this); }
    void setSimulationTimeScale(float scale) { take(&Self::m_simulationTimeScale, scale, *this); }
    void setFriction(float friction) { take(&Self::m_friction, friction, *this); }
    void setVelocityScale(float scale) { take(&Self::m_velocityScale, scale, *this); }
    void setRotationScale(float scale) { take(&Self::m_rotationScale, scale, *this); }
    void setRestitution(float restitution) { take(&Self::m_restitution, restitution, *this); }
    void setPlatformFriction(float friction) { take(&Self::m_platformFriction, friction, *this); }
    void setScoreMultiplier(float multiplier) { take(&Self::m_scoreMultiplier, multiplier, *this); }
    void setGameSpeedMin(float speed) { take(&Self::m_gameSpeedMin, speed, *this); }
    void setGameSpeedMax(float speed) { take(&Self::m_gameSpeedMax, speed, *this); }
    void setGameSpeedIncrease(float increase) { take(&Self::m_gameSpeedIncrease, increase, *this); }
    void setGameplayAngle(float degrees) { take(&Self::m_gameplayAngleDirection, degrees, *this); }
    void setJumpFromGround(bool fromGround) { m_upForceFromGround = fromGround; }
    void setGameSpeed(float speed) { take(&Self::m_gameSpeed, speed, *this); }
    // Object tests move the view's margins.
    void setBackDeletionThreshold(float points) { take(&Self::m_backDeletionThreshold, points, *this); }
    void setSidesDeletionThreshold(float points) { take(&Self::m_sidesDeletionThreshold, points, *this); }

private:
    using Self = VqPGameplaySettings;
    struct Value;
    static const Value kValues[];

    VqPGameplaySettings() = default;
    static VqPGameplaySettings& instance();
    // The values of a run under the default general settings: what a value that is no
    // number takes where the field has none of its own.
    static const VqPGameplaySettings& defaultValues();
    template <class T>
    static const Value& valueOf(T Self::*field);
    // Stores `wanted` in `field`, checked; a value that is no number takes `fallback`'s.
    // Made for points and floats only.
    template <class T>
    void take(T Self::*field, const T& wanted, const VqPGameplaySettings& fallback);
    // The start values of a run, from the general settings singleton.
    void loadStartValues();
    void loadValues(const VqPhysicsDefaults& values, float gameplayAngle, const VqPGameplaySettings& fallback);
    CCDictionary& savedValues();
    void keepValues();
    void restoreValues();

    CCPoint m_gravity;
    CCPoint m_moveSpeed;
    CCPoint m_bounceForce;
    CCPoint m_upForce;
    float m_upForceDuration = 0.0f;
    float m_upForceCounter = 0.0f;
    float m_jumpGroundThreshold = 0.0f;
    float m_leftLeanForce = 0.0f;
    float m_rightLeanForce = 0.0f;
    float m_simulationTimeScale = 0.0f;
    float m_friction = 0.0f;
    CCPoint m_characterFriction;
    float m_velocityScale = 0.0f;
    float m_rotationScale = 0.0f;
    float m_restitution = 0.0f;
    float m_platformFriction = 0.0f;
    float m_scoreMultiplier = 0.0f;
    bool m_upForceFromGround = false;
    bool m_fixedPosition = false;
    bool m_forcedMovement = false;
    bool m_fixedRotation = false;
    bool m_autoImageDirection = false;
    float m_gameSpeedMin = 0.0f;
    float m_gameSpeedMax = 0.0f;
    float m_gameSpeed = 0.0f;
    float m_gameSpeedIncrease = 0.0f;
    float m_gameplayAngleDirection = 0.0f;
    float m_sidesDeletionThreshold = 0.0f;
    float m_backDeletionThreshold = 0.0f;
    int m_overrideCount = 0;
    // Made on first use, never released; the outermost override's copy of the kept
    // values, as engine strings.
    CCDictionary* m_savedValues = nullptr;
    std::shared_ptr<VqModelGeneralSettings> m_generalSettings;
};
