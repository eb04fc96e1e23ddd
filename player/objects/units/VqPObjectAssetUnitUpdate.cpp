// A unit's frame and its wake-up: the body is switched on, turned into a sensor and
// moved only here, outside the physics step.
#include "objects/units/VqPObjectAssetUnit.h"

#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "objects/base/VqGateOperation.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/units/VqUnitCodes.h"
#include "objects/units/VqUnitVelocities.h"
#include "services/VqSound.h"

#include <box2d/b2_body.h>

using namespace unit_codes;

void VqPObjectAssetUnit::update(float dt)
{
    VqPObjectAsset::update(dt);
    // Only the animation that matches the current state advances this frame.
    if (state() == kVqStateIdle && m_idleAnimation != nullptr) {
        m_idleAnimation->update(dt);
    } else if (state() == kVqStateDying && m_defeatedAnimation != nullptr) {
        m_defeatedAnimation->update(dt);
    }
    if (m_pendingBodyActivation) {
        // wakeUp only sets this flag. Clearing it before activateBody makes the activation run
        // once for each wake.
        m_pendingBodyActivation = false;
        activateBody();
    }
    if (state() == kVqStateDying) {
        // This is repeated on every frame while the unit is dying.
        makeFirstFixtureSensor();
    }
    if (isSpawning() && isSpawner() && isAwake()) {
        // spawnCopy sets the countdown before the decrement below, so the first frame is counted
        // at once. For example, an interval of 1.0 with dt 0.016 leaves 0.984 after that frame.
        spawnCopy();
    }
    if (spawnCountdown() > 0.0f) {
        setSpawnCountdown(spawnCountdown() - dt);
    }
    applyPendingChanges();
    postUpdateComponents();
}

void VqPObjectAssetUnit::activateBody()
{
    b2Body* body = this->body();
    if (body == nullptr) {
        return;
    }
    if (isLinearMovement()) {
        // Under an enemy or all collision destroy type, a linear mover becomes a dynamic bullet
        // for continuous collision; otherwise it becomes kinematic. Either way it gets fixed
        // rotation and no gravity, and no velocity is set here.
        const bool bullet = destroyType() == kDestroyEnemyCollision || destroyType() == kDestroyAllCollision;
        body->SetType(bullet ? b2_dynamicBody : b2_kinematicBody);
        body->SetBullet(bullet);
        body->SetFixedRotation(true);
        body->SetGravityScale(0.0f);
        return;
    }
    body->SetType(b2_dynamicBody);
    const VqUnitVelocities velocities = vqUnitVelocities(*m_unitModel);
    // Each component gets a uniform offset within its variation. For example, a y of 5 with a
    // variation of 1 lands in [4, 6].
    const float y = velocities.linear.y + variation(velocities.linearVariation.y);
    const float x = velocities.linear.x + variation(velocities.linearVariation.x);
    // The push is given in the body's own frame and is added to the velocity the body already has.
    // For example, at angle π/2 a push of (1, 0) becomes (0, 1).
    const b2Vec2 push = b2Mul(b2Rot(body->GetAngle()), b2Vec2(x, y));
    const b2Vec2 velocity = body->GetLinearVelocity() + push;
    const float angular = velocities.angular + variation(velocities.angularVariation);
    // The body is woken only when it gets some motion.
    if (velocity.LengthSquared() > 0.0f || angular != 0.0f) {
        body->SetAwake(true);
    }
    body->SetLinearVelocity(velocity);
    body->SetAngularVelocity(angular);
}

void VqPObjectAssetUnit::applyPendingChanges()
{
    // When all three operations are "kNone", nothing is pending.
    const bool none = m_pendingX.operation == "kNone" && m_pendingY.operation == "kNone" &&
                      m_pendingRotation.operation == "kNone";
    if (none) {
        return;
    }
    // Each value combines the node's current value with the pending value according to its
    // operation.
    const float x = vqGateOperationResult(m_pendingX.operation, getPositionX(), m_pendingX.value);
    const float y = vqGateOperationResult(m_pendingY.operation, getPositionY(), m_pendingY.value);
    const float rotation = vqGateOperationResult(m_pendingRotation.operation, getRotation(), m_pendingRotation.value);
    // The pending changes are cleared before the transform is set, so each one applies only once.
    // Without a body they are dropped.
    m_pendingX = {};
    m_pendingY = {};
    m_pendingRotation = {};
    if (body() != nullptr) {
        // Points are converted to metres. The rotation is negated and turned into radians, because
        // the node's degrees turn the other way from Box2D's angle.
        body()->SetTransform(b2Vec2(x * kMetresPerPoint, y * kMetresPerPoint), -rotation * kRadiansPerDegree);
    }
}

void VqPObjectAssetUnit::wakeUp()
{
    // A wake is ignored for a finished unit, an already awake unit, or a unit with no body.
    if (state() == kVqStateFinished || isAwake() || body() == nullptr) {
        return;
    }
    VqPObjectAsset::wakeUp();
    if (m_wakeUpSound != nullptr && wakeupMode() != kNoWakeup) {
        m_wakeUpSound->play(false, false);
    }
    const std::string& movement = m_unitModel->movementType();
    const bool moves = movement == kMovementPhysics || movement == kMovementLinear;
    // Only a static body of a moving unit that is not a spawner is activated, and only on the next
    // update. A spawner's body is left as it is.
    if (moves && body()->GetType() == b2_staticBody && !isSpawner()) {
        m_pendingBodyActivation = true;
    }
}
