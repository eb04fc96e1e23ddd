// The character's frame: the node follows the body, then the jump push, a bounce, the
// ground test, leaning, running or the spring's point, the death fall and a pending
// death, in that order.
#include "objects/character/VqPObjectAssetCharacter.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "objects/character/VqCharacterUnits.h"
#include "screens/VqPGameplaySettings.h"

#include <box2d/b2_body.h>
#include <box2d/b2_mouse_joint.h>

#include <algorithm>
#include <cmath>

using namespace character_units;

namespace {

// A lean stops adding once the body turns this fast, in radians a second.
constexpr float kLeanLimit = 5.0f;
// Automatic tilt: the horizontal speed it follows, how much of the new lean each frame
// takes (0.39999998 is 1 - 0.6 in single precision), and how hard the body turns to it.
constexpr float kTiltSpeedLimit = 20.0f;
constexpr float kTiltKeep = 0.39999998f;
constexpr float kTiltTake = 0.6f;
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr float kTiltStiffness = 20.0f;
// Keys push a walking character a quarter above its move speed before the clamp.
constexpr float kMovePush = 1.25f;
// The direct-movement point advances at the game speed per frame at 60 frames a second.
constexpr float kFramesPerSecond = 60.0f;

CCPoint gameplayDirection()
{
    const float angle = -(VqPGameplaySettings::shared().gameplayAngle() * kRadiansPerDegree);
    return CCPoint(std::cos(angle), std::sin(angle));
}

} // namespace

void VqPObjectAssetCharacter::update(float dt)
{
    if (b2Body* own = body()) {
        setPosition(CCPoint(own->GetPosition().x * kPointsPerMetre, own->GetPosition().y * kPointsPerMetre));
        setRotation(-(own->GetAngle() * kDegreesPerRadian));
    }
    VqPObject::update(dt);
    m_velocityPush = CCPoint();
    if (isJumpHeld()) {
        applyJumpPush(dt);
    }
    if (hasFlag(kBouncePending)) {
        const CCPoint bounce = VqPGameplaySettings::shared().bounceForce();
        setBodyVelocity(b2Vec2(bounce.x, bounce.y));
        setFlag(kJumpActive | kBouncePending, false);
    }
    if (!isDirectMovement()) {
        updateGroundContact();
    }
    applyLean();
    if (isDirectMovement()) {
        moveDirectly(dt);
    } else {
        moveByVelocity();
    }
    if (m_deathFallPending) {
        startDeathFall();
    }
    if (isKilled()) {
        clearKilled();
        setState(kVqStateDying);
    }
    followGameplaySettings();
}

void VqPObjectAssetCharacter::applyJumpPush(float dt)
{
    const VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    const CCPoint up = settings.upForce();
    if (b2Body* own = body()) {
        setBodyVelocity(b2Vec2(own->GetLinearVelocity().x, up.y));
    }
    m_velocityPush = m_velocityPush + up;
    m_jumpTime += dt;
    if (m_jumpTime >= settings.upForceDuration()) {
        setFlag(kJumpActive, false);
    }
}

void VqPObjectAssetCharacter::applyLean()
{
    b2Body* own = body();
    if (own == nullptr) {
        return;
    }
    const VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    float turn = own->GetAngularVelocity();
    if (isRotatingLeft() && turn > -kLeanLimit) {
        turn += settings.leftLeanForce() * m_leanScale;
    }
    if (isRotatingRight() && turn < kLeanLimit) {
        turn -= settings.rightLeanForce() * m_leanScale;
    }
    if (!isRotatingLeft() && !isRotatingRight()) {
        turn *= settings.rotationScale();
    }
    own->SetAngularVelocity(turn);
}

void VqPObjectAssetCharacter::moveDirectly(float dt)
{
    const VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    if (settings.isForcedMovement()) {
        const CCPoint speed = settings.moveSpeed();
        const float advance = settings.gameSpeed() * dt * kFramesPerSecond;
        const CCPoint direction = gameplayDirection();
        m_directPoint = m_directPoint + CCPoint(m_moveDirection.x * speed.x, m_moveDirection.y * speed.y) +
                        CCPoint(direction.x * advance, direction.y * advance);
    }
    if (m_spring != nullptr) {
        m_spring->SetTarget(b2Vec2(m_directPoint.x * kMetresPerPoint, m_directPoint.y * kMetresPerPoint));
    }
    const auto placed = characterModel();
    b2Body* own = body();
    if (own == nullptr || placed == nullptr || !placed->autoTilt()) {
        return;
    }
    const float speed = std::clamp(own->GetLinearVelocity().x, -kTiltSpeedLimit, kTiltSpeedLimit);
    m_tilt = static_cast<float>(m_tilt * kTiltKeep + (speed / -kTiltSpeedLimit) * kQuarterTurn * kTiltTake);
    own->SetAngularVelocity((m_tilt - own->GetAngle()) * kTiltStiffness);
}

void VqPObjectAssetCharacter::moveByVelocity()
{
    const VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    if (settings.gameSpeed() != 0.0f && settings.isForcedMovement()) {
        m_velocityPush = m_velocityPush + gameplayDirection() * settings.gameSpeed();
    }
    const CCPoint speed = settings.moveSpeed();
    m_velocityPush = m_velocityPush + CCPoint(m_moveDirection.x * speed.x * kMovePush,
                                              m_moveDirection.y * speed.y * kMovePush);
    b2Body* own = body();
    if (own == nullptr) {
        return;
    }
    b2Vec2 velocity = own->GetLinearVelocity() + b2Vec2(m_velocityPush.x, m_velocityPush.y);
    if (speed.x > 0.0f) {
        velocity.x = std::clamp(velocity.x, -speed.x, speed.x);
    }
    if (speed.y > 0.0f) {
        velocity.y = std::clamp(velocity.y, -speed.y, speed.y);
    }
    if (!isOnGround()) {
        const CCPoint drag = settings.characterFriction();
        velocity = b2Vec2(velocity.x * drag.x, velocity.y * drag.y);
    }
    setBodyVelocity(velocity);
}
