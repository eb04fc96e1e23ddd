// VqPObjectAssetCharacter: the player character of the game field. The input controller
// drives it with the game actions (a held direction, jumps, leaning, shooting, the
// joystick and the gamepad stick, placing and shifting it with the camera); it turns
// them into physics on a dynamic body: running clamped by the move speed, a limited
// number of jumps, leaning, and, in direct movement, a stiff spring that pulls the body
// to a point the input moves. Every frame it tests for ground under its body, picks one
// of its state animations, and, once dying, runs its death (defeated animation, sound,
// camera flash and shake, an optional fall) on to finished, when it leaves the input
// controller. While strike or invincibility power-ups act on it, it cannot start dying.
//
// Every physics value is read from the running gameplay settings, which the character's
// gameplay-settings component fills when the character is made and power-ups replace for
// a while.
#pragma once

#include "objects/base/VqPObjectAsset.h"

#include "base/CCGeometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>

class b2Body;
class b2MouseJoint;
class VqModelAnimation;
class VqModelObjectAssetCharacter;
class VqPAnimationObject;
class VqSound;

class VqPObjectAssetCharacter : public VqPObjectAsset {
public:
    // What the character is doing, one bit each.
    enum ActionFlag : std::uint32_t {
        kJumpActive = 1,
        kMoving = 2,
        kLeaningLeft = 4,
        kLeaningRight = 8,
        kOnGround = 16,
        kShootingFlag = 32,
        kBouncePending = 64,
    };

    explicit VqPObjectAssetCharacter(std::shared_ptr<VqModelObjectAssetCharacter> model);
    ~VqPObjectAssetCharacter() override;

    // The placement it was built from; empty when its model is of another class.
    std::shared_ptr<VqModelObjectAssetCharacter> characterModel() const;

    // --- overridden operations ------------------------------------------------------
    void update(float dt) override;
    // Shows exactly one of the state animations, or none while hidden or while an
    // override animation with a node is shown.
    void setVisible(bool visible) override;
    // The animations draw themselves.
    void draw() override {}
    // Refuses dying while power-ups act, anything but finished while dying, and
    // anything once finished.
    void setState(int state) override;
    // Around the spring's target in direct movement, where the body is pulled to.
    b2AABB physicsBounds() override;
    bool castsShadow() override;
    void setMovementEnabled(bool enabled) override;
    // A dynamic, solid body; in direct movement also the spring and its anchor.
    void createPhysicsBody(b2World* world, bool onlyWhenNeeded) override;
    void beginContact(VqPObject* other, b2Contact* contact, bool began) override;
    void preSolve(VqPObject* other, b2Contact* contact, const b2Manifold* oldManifold) override;
    // The sum of the held direction actions (or a velocity), not normalised; flips the
    // image by its x with automatic image direction.
    void setMoveDirection(const CCPoint& direction) override;
    // 100 while power-ups act on the character, else 0.
    virtual float powerupIndicator() const;

    // --- what the input controller, the accelerometer and power-ups call -------------
    // Virtual so that input tests can record them.
    virtual void jump();
    virtual void endJump();
    void startRotateLeft();
    void stopRotateLeft();
    void startRotateRight();
    void stopRotateRight();
    void setShooting(bool shooting);
    // The on-screen joystick, each axis in -1 to 1.
    void move(float x, float y);
    // The gamepad stick, each axis in -1 to 1: one component of the move direction.
    void setAxisX(float x);
    void setAxisY(float y);
    // Moves the body (and every body joined to it, each once) to `position`, in points.
    void setBodyPosition(const CCPoint& position);
    void clearPowerups();
    void addPowerup(VqPObject* powerup);
    void removePowerup(VqPObject* powerup);
    bool hasActivePowerups() const { return !m_activePowerups.empty(); }
    // Direct movement: a joystick move; otherwise the body's velocity.
    void applyPowerupVelocity(float x, float y);
    // From the ground test, units and the iso-jump component.
    void setGroundContact(bool landed);
    // Casts the two ground rays under the body, outside the physics step.
    void updateGroundContact();
    // The end of the defeated animation: the character is finished.
    void deathAnimationDidEnd();
    // The jump animation ended: the default animation shows again.
    void onJumpAnimationEnd();

    // A directly moved character follows a point of its own instead of its body.
    bool isDirectMovement() const;
    const CCPoint& moveVelocity() const { return m_directPoint; }
    void setMoveVelocity(const CCPoint& point) { m_directPoint = point; }

    std::uint32_t actionFlags() const { return m_actionFlags; }
    bool hasFlag(std::uint32_t flag) const { return (m_actionFlags & flag) != 0; }
    bool isJumpHeld() const { return hasFlag(kJumpActive); }
    bool isRotatingLeft() const { return hasFlag(kLeaningLeft); }
    bool isRotatingRight() const { return hasFlag(kLeaningRight); }
    bool isShooting() const { return hasFlag(kShootingFlag); }
    bool isOnGround() const { return hasFlag(kOnGround); }
    const CCPoint& moveDirection() const { return m_moveDirection; }
    int jumpCount() const { return m_jumpCount; }
    float leanScale() const { return m_leanScale; }
    void setLeanScale(float scale) { m_leanScale = scale; }

    VqPAnimationObject* defaultAnimation() const { return m_defaultAnimation; }
    VqPAnimationObject* shootingAnimation() const { return m_shootingAnimation; }
    VqPAnimationObject* jumpAnimation() const { return m_jumpAnimation; }
    VqPAnimationObject* moveAnimation() const { return m_moveAnimation; }
    VqPAnimationObject* defeatedAnimation() const { return m_defeatedAnimation; }
    b2MouseJoint* spring() const { return m_spring; }
    b2Body* springAnchor() const { return m_springAnchor; }

private:
    // The power-up set hashes the pointer's four low bytes with 32-bit FNV-1a.
    struct PowerupHash {
        std::size_t operator()(const VqPObject* powerup) const;
    };

    void setFlag(std::uint32_t flag, bool on);
    void buildAnimations();
    VqPAnimationObject* makeAnimation(const std::shared_ptr<VqModelAnimation>& model, bool visible);
    void makeDynamic();
    void createSpring();
    void destroySpring();
    void flipImageFor(const CCPoint& direction);
    // The velocity rule every set below follows: wakes a moving body, leaves a static one.
    void setBodyVelocity(const b2Vec2& velocity);

    void applyJumpPush(float dt);
    void applyLean();
    void moveDirectly(float dt);
    void moveByVelocity();
    void startDeathFall();
    void followGameplaySettings();

    VqPAnimationObject* chooseAnimation() const;
    VqPAnimationObject* jumpAnimationInAir() const;
    void showOnly(VqPAnimationObject* chosen);
    void startDying();
    void showDefeatedAnimation();
    void finish();

    VqPAnimationObject* m_defaultAnimation = nullptr;
    VqPAnimationObject* m_shootingAnimation = nullptr;
    VqPAnimationObject* m_jumpAnimation = nullptr;
    // A child, not retained: made on dying.
    VqPAnimationObject* m_defeatedAnimation = nullptr;
    VqPAnimationObject* m_moveAnimation = nullptr;
    CCPoint m_directPoint;
    b2MouseJoint* m_spring = nullptr;
    b2Body* m_springAnchor = nullptr;
    CCPoint m_moveDirection;
    CCPoint m_velocityPush;
    std::uint32_t m_actionFlags = 0;
    float m_jumpTime = 0.0f;
    int m_jumpCount = 0;
    CCPoint m_lastBounceForce;
    float m_tilt = 0.0f;
    bool m_deathFallPending = false;
    std::unordered_set<VqPObject*, PowerupHash> m_activePowerups;
    std::unique_ptr<VqSound> m_shootSound;
    float m_leanScale = 1.0f;
};
