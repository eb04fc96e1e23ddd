// An asset object's frame: wake-up and sleep by distance, linear movement, the body and
// the node keeping each other's place, and the looping sound's volume by distance.
#include "objects/base/VqPObjectAsset.h"

#include "catalogue/media/VqPhysicsScale.h"
#include "objects/base/VqBodyPlacement.h"
#include "base/CCGeometry.h"
#include "director/CCDirector.h"
#include "screens/VqFieldGeometry.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

namespace {

// Linear speeds are given in points per 1/32 s, turn rates in 1/32 of the body's unit.
constexpr float kLinearSpeedFactor = 32.0f;
constexpr float kAngularSpeedFactor = 0.03125f;
// Half the length of the line the distances are measured along, in points.
constexpr float kDistanceLineReach = 10000.0f;
constexpr float kDirectionTolerance = 0.05f;
// How far beyond the window's half width a looping sound is still heard, in points.
constexpr float kLoopSoundMargin = 300.0f;

// The distance from `from` to `point` measured along the gameplay direction: positive
// ahead, negative behind.
float distanceAlongGameplay(const CCPoint& from, const CCPoint& point)
{
    const CCPoint direction = VqPGameplaySettings::shared().gameplayDirection();
    const CCPoint reach = direction * kDistanceLineReach;
    const CCPoint foot = closestPointOnLine(from - reach, from + reach, point);
    const float distance = from.getDistance(foot);
    return (foot - from).normalize().fuzzyEquals(direction, kDirectionTolerance) ? distance : -distance;
}

} // namespace

void VqPObjectAsset::update(float dt)
{
    VqPObject::update(dt);
    updateLoopSound(dt);
    if (body() != nullptr) {
        updateWakeAndSleep();
        if (!m_followsNode) {
            if (m_linearMovement) {
                moveLinearly(dt);
            }
            placeNodeAtBody();
        } else if (worldLayer() != nullptr) {
            placeBodyAtNode();
        }
        scaleBodyVelocity();
    }
    // A kill asked for from a contact handler takes effect here, outside the step.
    if (m_killed) {
        m_killed = false;
        setState(kVqStateDying);
    }
}

void VqPObjectAsset::updateWakeAndSleep()
{
    if (!isAwake() && distanceAheadOfCharacter() < wakeUpDistance()) {
        wakeUp();
    }
    // Sleep is for good.
    if (!m_asleep && m_sleepMode == kDistanceBasedSleep && m_travelled > sleepDistance()) {
        m_asleep = true;
    }
    b2Body* body = this->body();
    if (m_asleep && body->GetType() != b2_staticBody) {
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
    }
}

void VqPObjectAsset::moveLinearly(float dt)
{
    b2Body* body = this->body();
    if (isAwake() && !m_asleep && isMovementEnabled()) {
        const CCPoint velocity = m_linearVelocity.rotateByAngle(CCPoint(), -getRotation() * kRadiansPerDegree);
        m_travelled += velocity.getLength() * dt * kLinearSpeedFactor;
        const CCPoint metres = velocity * (kMetresPerPoint * kLinearSpeedFactor);
        body->SetLinearVelocity(b2Vec2(metres.x, metres.y));
        body->SetAngularVelocity(m_angularVelocity * kAngularSpeedFactor);
    } else {
        m_travelled += body->GetLinearVelocity().Length() / kMetresPerPoint * dt;
    }
}

void VqPObjectAsset::placeNodeAtBody()
{
    const b2Body* body = this->body();
    setPosition(CCPoint(body->GetPosition().x, body->GetPosition().y) / kMetresPerPoint);
    setRotation(-body->GetAngle() * kDegreesPerRadian);
}

void VqPObjectAsset::placeBodyAtNode()
{
    const CCAffineTransform transform =
        CCAffineTransformConcat(nodeToWorldTransform(), worldLayer()->worldToNodeTransform());
    vqPlaceBody(*body(), b2Vec2(transform.tx * kMetresPerPoint, transform.ty * kMetresPerPoint),
                std::atan2(transform.b, transform.a));
}

void VqPObjectAsset::scaleBodyVelocity()
{
    b2Body* body = this->body();
    if (body->GetType() == b2_staticBody) {
        return;
    }
    const b2Vec2 scaled = VqPGameplaySettings::shared().velocityScale() * body->GetLinearVelocity();
    if (scaled.LengthSquared() > 0.0f && !body->IsAwake()) {
        body->SetAwake(true);
    }
    body->SetLinearVelocity(scaled);
}

void VqPObjectAsset::setMoveDirection(const CCPoint& direction)
{
    m_linearVelocity = direction * m_linearVelocity.getLength();
}

CCPoint VqPObjectAsset::positionInWorldLayer() const
{
    CCNode* layer = worldLayer();
    CCNode* parent = getParent();
    if (layer == nullptr || parent == nullptr || parent == layer) {
        return getPosition();
    }
    // The position stands in the parent's space (a group, an animation).
    return layer->convertToNodeSpace(parent->convertToWorldSpace(getPosition()));
}

float VqPObjectAsset::distanceAheadOfCharacter() const
{
    return distanceAlongGameplay(VqPInputController::sharedController()->charactersCenter(), positionInWorldLayer());
}

float VqPObjectAsset::distanceFromScreenCentre() const
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const CCPoint layerPosition = worldLayer() != nullptr ? worldLayer()->getPosition() : CCPoint();
    const CCPoint centre = CCPoint(window.width / 2, window.height / 2) - layerPosition;
    return distanceAlongGameplay(centre, getPosition());
}

void VqPObjectAsset::updateLoopSound(float dt)
{
    if (!m_loopSound || worldLayer() == nullptr) {
        return;
    }
    float volume = 0.0f;
    if (VqPInputController::sharedController()->hasLiveCharacter()) {
        const float range = CCDirector::sharedDirector()->getWinSize().width / 2 + kLoopSoundMargin;
        volume = std::max(0.0f, 1.0f - std::fabs(distanceFromScreenCentre()) / range);
    } else {
        volume = std::max(0.0f, m_loopSound->getVolume() - dt);
    }
    if (volume <= 0.0f) {
        m_loopSound->stop();
        return;
    }
    // A stopped sound starts again only for an idle object: other states silenced it.
    if (state() == kVqStateIdle && m_loopSound->state() == VqSound::kStopped) {
        m_loopSound->play(true, false);
    }
    m_loopSound->setVolume(volume);
}
