// The character's body: dynamic and solid, with a spring to a static anchor in direct
// movement; moving it with the bodies joined to it; its box; the death fall.
#include "objects/character/VqPObjectAssetCharacter.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "objects/base/VqBodyPlacement.h"
#include "objects/character/VqCharacterBullet.h"
#include "objects/character/VqCharacterUnits.h"
#include "screens/VqGameplayValueRanges.h"
#include "screens/VqPGameplaySettings.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <vector>

using namespace character_units;

namespace {

b2Vec2 toMetres(const CCPoint& point)
{
    return b2Vec2(point.x * kMetresPerPoint, point.y * kMetresPerPoint);
}

// Every other body joined to `body`, each once however many joints join them.
std::vector<b2Body*> joinedBodies(b2Body* body)
{
    std::vector<b2Body*> joined;
    for (b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next) {
        if (edge->other != body && std::find(joined.begin(), joined.end(), edge->other) == joined.end()) {
            joined.push_back(edge->other);
        }
    }
    return joined;
}

} // namespace

void VqPObjectAssetCharacter::createPhysicsBody(b2World* world, bool onlyWhenNeeded)
{
    VqPObjectAsset::createPhysicsBody(world, onlyWhenNeeded);
    if (body() == nullptr) {
        return;
    }
    makeDynamic();
    m_directPoint = getPosition();
    if (isDirectMovement()) {
        createSpring();
    }
    addBulletSpawner(*this, world);
}

void VqPObjectAssetCharacter::makeDynamic()
{
    b2Body* own = body();
    own->SetType(b2_dynamicBody);
    if (b2Fixture* fixture = own->GetFixtureList()) {
        b2Filter filter;
        filter.categoryBits = 0x0002;
        filter.maskBits = 0x0001;
        filter.groupIndex = -1;
        fixture->SetFilterData(filter);
        fixture->SetSensor(false);
    }
    own->SetFixedRotation(VqPGameplaySettings::shared().isFixedRotation());
}

// The body has its fixture, hence its mass, before the spring's stiffness is worked out.
void VqPObjectAssetCharacter::createSpring()
{
    b2World* world = body()->GetWorld();
    const b2BodyDef anchorDefinition;
    m_springAnchor = world->CreateBody(&anchorDefinition);
    b2MouseJointDef definition;
    definition.bodyA = m_springAnchor;
    definition.bodyB = body();
    definition.target = toMetres(m_directPoint);
    definition.maxForce = kSpringMaxForce;
    definition.collideConnected = false;
    b2LinearStiffness(definition.stiffness, definition.damping, kSpringFrequencyHz, kSpringDampingRatio,
                      definition.bodyA, definition.bodyB);
    m_spring = static_cast<b2MouseJoint*>(world->CreateJoint(&definition));
}

// The anchor goes with its spring; a body the field's teardown took away is not touched.
void VqPObjectAssetCharacter::destroySpring()
{
    if (m_springAnchor != nullptr && body() != nullptr) {
        body()->GetWorld()->DestroyBody(m_springAnchor);
    }
    m_springAnchor = nullptr;
    m_spring = nullptr;
}

void VqPObjectAssetCharacter::setBodyVelocity(const b2Vec2& velocity)
{
    // Box2D wakes a body given a speed and leaves a static one alone.
    if (b2Body* own = body()) {
        own->SetLinearVelocity(velocity);
    }
}

void VqPObjectAssetCharacter::setBodyPosition(const CCPoint& position)
{
    setPosition(position);
    b2Body* own = body();
    if (own == nullptr) {
        return;
    }
    const b2Vec2 target = toMetres(position);
    const b2Vec2 offset = target - own->GetPosition();
    vqPlaceBody(*own, target, own->GetAngle());
    for (b2Body* joined : joinedBodies(own)) {
        vqPlaceBody(*joined, joined->GetPosition() + offset, joined->GetAngle());
    }
}

b2AABB VqPObjectAssetCharacter::physicsBounds()
{
    b2AABB bounds = VqPObjectAsset::physicsBounds();
    if (m_spring == nullptr || body() == nullptr || !body()->IsEnabled()) {
        return bounds;
    }
    const b2Vec2 shift = m_spring->GetTarget() - body()->GetWorldCenter();
    bounds.lowerBound += shift;
    bounds.upperBound += shift;
    return bounds;
}

void VqPObjectAssetCharacter::setMovementEnabled(bool enabled)
{
    VqPObjectAsset::setMovementEnabled(enabled);
    if (!isDirectMovement() || m_spring == nullptr) {
        return;
    }
    if (enabled) {
        m_directPoint = getPosition();
    }
    m_spring->SetMaxForce(enabled ? kSpringMaxForce : 0.0f);
}

void VqPObjectAssetCharacter::applyPowerupVelocity(float x, float y)
{
    if (isDirectMovement()) {
        move(x, y);
    } else {
        setBodyVelocity(b2Vec2(x, y));
    }
}

// The character and whatever is joined to it drop through the level.
void VqPObjectAssetCharacter::startDeathFall()
{
    m_deathFallPending = false;
    b2Body* own = body();
    if (own == nullptr) {
        return;
    }
    if (b2Fixture* fixture = own->GetFixtureList()) {
        fixture->SetSensor(true);
    }
    const auto placed = characterModel();
    const float fall = placed != nullptr ? vqCheckedValue(placed->fallAttribute(), 0.0f, kVqVelocityRange,
                                                          {"Fall Attribute", placed->name()})
                                         : 0.0f;
    setBodyVelocity(b2Vec2(0.0f, fall * kPointsPerMetre));
    // The spring's anchor has no fixture.
    for (b2Body* joined : joinedBodies(own)) {
        if (b2Fixture* fixture = joined->GetFixtureList()) {
            fixture->SetSensor(true);
        }
    }
}

// A power-up may change the bounce force and fixed rotation while the character plays.
void VqPObjectAssetCharacter::followGameplaySettings()
{
    const VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    const CCPoint bounce = settings.bounceForce();
    if (bounce.x != m_lastBounceForce.x || bounce.y != m_lastBounceForce.y) {
        m_lastBounceForce = bounce;
        setFlag(kOnGround, false);
    }
    b2Body* own = body();
    if (own == nullptr || own->IsFixedRotation() == settings.isFixedRotation()) {
        return;
    }
    own->SetFixedRotation(settings.isFixedRotation());
    if (settings.isFixedRotation()) {
        const auto placed = characterModel();
        const float rotation = placed != nullptr ? placed->rotation(kPlacementTime, kVqStateIdle) : 0.0f;
        vqPlaceBody(*own, own->GetPosition(), -(rotation * kRadiansPerDegree));
    }
}
