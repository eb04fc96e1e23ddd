// A unit's construction from its model, its destruction, and the queries and setters
// it overrides.
#include "objects/units/VqPObjectAssetUnit.h"

#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/units/VqUnitCodes.h"
#include "objects/units/VqUnitVelocities.h"
#include "services/VqSound.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

using namespace unit_codes;

// The idle animation is added as a child at the model's depth. The defeated animation is only
// built here and given its end callback. updateLocalBounds comes last because it reads
// m_idleAnimation.
VqPObjectAssetUnit::VqPObjectAssetUnit(std::shared_ptr<VqModelObjectAssetUnit> model)
    : VqPObjectAsset(model), m_unitModel(std::move(model))
{
    VqPObjectAssetUnit::setTypeFlags(kVqTypeUnit);
    m_idleAnimation = makeAnimation(m_unitModel->idleAnimation());
    if (m_idleAnimation != nullptr) {
        addChild(m_idleAnimation, m_unitModel->zDepth());
    }
    m_defeatedAnimation = makeAnimation(m_unitModel->defeatedAnimation());
    if (m_defeatedAnimation != nullptr) {
        m_defeatedAnimation->setEndCallback(&VqPObjectAssetUnit::onDefeatedAnimationEnd, this);
    }
    readVelocities();
    readEnumerations();
    if (const auto sound = m_unitModel->wakeUpSound()) {
        m_wakeUpSound = std::make_unique<VqSound>(sound, this);
    }
    VqPObjectAssetUnit::updateLocalBounds();
}

// The body goes first, while every member is intact. The defeated animation's end callback is
// cleared before the animations are released, so it cannot call back into a unit being destroyed.
VqPObjectAssetUnit::~VqPObjectAssetUnit()
{
    // Box2D ends the body's contacts as it goes: the partners, and this unit's own
    // handlers, must meet a whole object.
    destroyBodyWhileWhole();
    if (isSpawner()) {
        leaveActionLists();
    }
    if (m_defeatedAnimation != nullptr) {
        m_defeatedAnimation->clearEndCallback();
    }
    releaseHeld(m_idleAnimation);
    releaseHeld(m_defeatedAnimation);
}

// Retained here; its z order is the model's depth.
VqPAnimationObject* VqPObjectAssetUnit::makeAnimation(const std::shared_ptr<VqModelAnimation>& animation)
{
    if (animation == nullptr) {
        return nullptr;
    }
    // Created with new and held by this unit until releaseHeld in the destructor. Its opacity is
    // the model's idle opacity at time 0.
    auto* made = new VqPAnimationObject(animation, this, true);
    made->setOpacityFactor(m_unitModel->opacity(kPlacementTime, kVqStateIdle));
    made->setZOrder(m_unitModel->zDepth());
    return made;
}

// Variations are drawn angular (linear movement only), then y, then x.
void VqPObjectAssetUnit::readVelocities()
{
    const VqModelObjectAssetUnit& model = *m_unitModel;
    const bool linear = model.movementType() == kMovementLinear;
    const VqUnitVelocities velocities = vqUnitVelocities(model);
    // Non-linear movement gets an angular velocity of 0 and draws no angular variation. With
    // linear (10, 0) and draws of −1 for y and 2 for x, the velocity becomes (12, −1).
    const float angular = linear ? velocities.angular + variation(velocities.angularVariation) : 0.0f;
    const float y = variation(velocities.linearVariation.y);
    const float x = variation(velocities.linearVariation.x);
    setAngularVelocity(angular);
    setLinearVelocity(velocities.linear + CCPoint(x, y));
    setLinearMovement(linear);
}

void VqPObjectAssetUnit::readEnumerations()
{
    const VqModelObjectAssetUnit& model = *m_unitModel;
    // An unknown object type code (0) keeps the current object type. Any collision key other than
    // the character key leaves the collision type unchanged.
    if (const int type = objectTypeCode(model.objectType()); type != 0) {
        setObjectType(type);
    }
    if (model.collisionType() == kCharacterCollisionKey) {
        setCollisionType(kCharacterCollision);
    }
    setDestroyType(destroyTypeCode(model.destroyType()));
    setWakeupMode(wakeUpModeCode(model.wakeUpMode()));
    setSleepMode(sleepModeCode(model.sleepMode()));
}

CCRect VqPObjectAssetUnit::boundingRect()
{
    // Example: an idle frame of 40×20 with scale (−2, 1) gives local bounds (−40, −10, 80, 20); at
    // layer position (100, 50) the result is (60, 40, 80, 20).
    const CCPoint position = positionInWorldLayer();
    return CCRect(m_localBounds.origin.x + position.x, m_localBounds.origin.y + position.y, m_localBounds.size.width,
                  m_localBounds.size.height);
}

void VqPObjectAssetUnit::updateLocalBounds()
{
    const CCSize size = m_idleAnimation != nullptr ? m_idleAnimation->boundingRect().size : CCSize();
    const float width = size.width * std::fabs(getScaleX());
    const float height = size.height * std::fabs(getScaleY());
    m_localBounds = CCRect(-width / 2, -height / 2, width, height);
}

float VqPObjectAssetUnit::wakeUpDistance()
{
    // A finished unit reports the far distance. Collision-based wake-up reports a negative
    // distance, because beginContact wakes such a unit when a character touches it.
    if (state() == kVqStateFinished) {
        return kFarWakeUpDistance;
    }
    switch (wakeupMode()) {
    case kTimeBasedWakeup:
        return m_unitModel->wakeupDistance();
    case kCollisionBasedWakeup:
        return -kFarWakeUpDistance;
    default:
        return kFarWakeUpDistance;
    }
}

float VqPObjectAssetUnit::sleepDistance()
{
    return sleepMode() == kDistanceBasedSleep ? m_unitModel->sleepDistance() : 0.0f;
}

bool VqPObjectAssetUnit::castsShadow()
{
    return collisionType() != kNoCollision;
}

void VqPObjectAssetUnit::setTypeFlags(int typeFlags)
{
    VqPObjectAsset::setTypeFlags(typeFlags);
    // Only for a spawned copy: every unit found among the idle animation's frame nodes stops being
    // a spawner.
    if ((typeFlags & kVqTypeSpawnedCopy) == 0 || m_idleAnimation == nullptr) {
        return;
    }
    for (int i = 0; i < m_idleAnimation->frameCount(); ++i) {
        if (auto* unit = dynamic_cast<VqPObjectAssetUnit*>(m_idleAnimation->nodeAtIndex(i))) {
            unit->setSpawner(false);
        }
    }
}

void VqPObjectAssetUnit::setOpacityFactor(float factor)
{
    VqPObjectAsset::setOpacityFactor(factor);
    // The factor scales the model's idle opacity, not the current one: 0.8 × 0.5 gives 0.4 for
    // both animations.
    const float opacity = m_unitModel->opacity(kPlacementTime, kVqStateIdle) * factor;
    for (VqPAnimationObject* animation : {m_idleAnimation, m_defeatedAnimation}) {
        if (animation != nullptr) {
            animation->setOpacityFactor(opacity);
        }
    }
}

void VqPObjectAssetUnit::createPhysicsBody(b2World* world, bool onlyWhenNeeded)
{
    // A unit without an idle animation gets no body at all, and so no contacts.
    if (m_idleAnimation == nullptr) {
        return;
    }
    VqPObjectAsset::createPhysicsBody(world, onlyWhenNeeded);
    if (isSpawner()) {
        makeFirstFixtureSensor();
    }
}

// A body may have lost its only fixture (a component took it away).
void VqPObjectAssetUnit::makeFirstFixtureSensor()
{
    if (body() != nullptr && body()->GetFixtureList() != nullptr) {
        body()->GetFixtureList()->SetSensor(true);
    }
}

void VqPObjectAssetUnit::setPositionXModifier(float value, const std::string& operation)
{
    // Only stored here. A second call for the same axis before the next update replaces the first.
    m_pendingX = {value, operation};
}

void VqPObjectAssetUnit::setPositionYModifier(float value, const std::string& operation)
{
    m_pendingY = {value, operation};
}

void VqPObjectAssetUnit::setRotationModifier(float value, const std::string& operation)
{
    m_pendingRotation = {value, operation};
}
