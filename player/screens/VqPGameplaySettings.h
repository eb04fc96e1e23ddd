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
#include <string_view>

class CCDictionary;
class VqModelComponentCharacterGameplaySettings;
class VqModelGeneralSettings;
class VqModelScreenScene;
struct VqPhysicsDefaults;
struct VqPowerupGameplayOverrides;
struct VqValueSource;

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
    // either replacement is logged under the value's own name (a model's writer logs
    // under the model's attribute instead).
    void setGravity(const CCPoint& gravity);
    void setUpForce(const CCPoint& force);
    void setBounceForce(const CCPoint& force);
    void setMoveSpeed(float x, float y);
    void setCharacterFriction(float x, float y);
    void setUpForceDuration(float seconds);
    void setUpForceCounter(float value);
    void setJumpGroundThreshold(float value);
    void setLeftLeanForce(float force);
    void setRightLeanForce(float force);
    void setSimulationTimeScale(float scale);
    void setFriction(float friction);
    void setVelocityScale(float scale);
    void setRotationScale(float scale);
    void setRestitution(float restitution);
    void setPlatformFriction(float friction);
    void setScoreMultiplier(float multiplier);
    void setGameSpeedMin(float speed);
    void setGameSpeedMax(float speed);
    void setGameSpeedIncrease(float increase);
    void setGameplayAngle(float degrees);
    void setJumpFromGround(bool fromGround) { m_upForceFromGround = fromGround; }
    void setGameSpeed(float speed);
    // Object tests move the view's margins.
    void setBackDeletionThreshold(float points);
    void setSidesDeletionThreshold(float points);

private:
    using Self = VqPGameplaySettings;
    struct Value;
    static const Value kValues[];

    VqPGameplaySettings() = default;
    static VqPGameplaySettings& instance();
    // The values of a run under the default general settings: what a value that is no
    // number takes where the field has none of its own.
    static const VqPGameplaySettings& defaultValues();
    // The row of `Field`; a field missing from the table does not compile.
    template <auto Field>
    static constexpr const Value& rowOf();
    // Stores `wanted` in `Field`, checked; a value that is no number takes `fallback`'s.
    // A replacement is logged once for `source`. Made for points and floats only.
    template <auto Field, class T>
    void take(const T& wanted, const VqPGameplaySettings& fallback, const VqValueSource& source);
    // take, from a writer that is no model: the running value is the fallback.
    template <auto Field, class T>
    void set(const T& wanted);
    // The start values of a run, from the general settings singleton.
    void loadStartValues();
    void loadValues(const VqPhysicsDefaults& values, float gameplayAngle, const VqPGameplaySettings& fallback,
                    std::string_view model);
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
