// The asset object's body and the one way its fixture is built or replaced.
#include "objects/base/VqPObjectAsset.h"

#include "catalogue/media/VqModelPolygon.h"
#include "catalogue/media/VqPhysicsScale.h"
#include "catalogue/objects/VqModelObject.h"
#include "objects/base/VqBodyPlacement.h"
#include "objects/base/VqPhysicsUserData.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPGameplaySettings.h"

#include "base/CCGeometry.h"

#include <box2d/b2_world.h>

#include <cstdint>

namespace {

// The same density goes on every fixture built here, whatever the shape's own fixture definition
// held.
constexpr float kBodyDensity = 0.1f;
// A character stands on the world (category 1) and passes through other characters.
constexpr std::uint16_t kCharacterCategory = 2;
// With this mask, character fixtures collide only with fixtures of category 1.
constexpr std::uint16_t kCharacterMask = 1;
// In Box2D a shared negative group index stops contact between those fixtures even when their
// masks would allow it.
constexpr std::int16_t kCharacterGroup = -1;

} // namespace

// True only for an object with no collision, no destruction, zero linear and angular velocity,
// linear movement on and not a spawner; createPhysicsBody skips such an object when onlyWhenNeeded
// is set.
bool VqPObjectAsset::needsNoBody() const
{
    return m_collisionType == kNoCollision && m_destroyType == kDestroyNo && m_linearVelocity.x == 0.0f &&
           m_linearVelocity.y == 0.0f && m_angularVelocity == 0.0f && m_linearMovement && !isSpawner();
}

b2FixtureDef VqPObjectAsset::fixtureDefinition(const VqModelPolygon& shape) const
{
    b2FixtureDef fixture = shape.fixtureDef(getScaleX(), getScaleY());
    const VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    fixture.density = kBodyDensity;
    fixture.friction = settings.friction();
    fixture.restitution = settings.restitution();
    // Characters always get a solid, filtered fixture, whatever their collision type; other
    // objects become sensors under kNoCollision, which report contacts but do not push.
    if (dynamic_cast<const VqPObjectAssetCharacter*>(this) != nullptr) {
        fixture.isSensor = false;
        fixture.filter.categoryBits = kCharacterCategory;
        fixture.filter.maskBits = kCharacterMask;
        fixture.filter.groupIndex = kCharacterGroup;
    } else {
        fixture.isSensor = m_collisionType == kNoCollision;
    }
    // Contacts reach this object through the fixture's user data; const_cast is needed because the
    // method is const but stores a non-const owner.
    setPhysicsOwner(fixture.userData, const_cast<VqPObjectAsset*>(this));
    return fixture;
}

// The current override's shape takes precedence; otherwise the model's collision shape is used,
// and the result is null when the model is not a model object.
std::shared_ptr<VqModelPolygon> VqPObjectAsset::shapeInUse() const
{
    if (m_currentAnimation != m_overrideAnimations.end() && m_currentAnimation->second.shape != nullptr) {
        return m_currentAnimation->second.shape;
    }
    const auto placed = castToModelObject(model());
    return placed != nullptr ? placed->collisionShape() : nullptr;
}

void VqPObjectAsset::replaceFirstFixture(const std::shared_ptr<VqModelPolygon>& shape)
{
    b2Body* body = this->body();
    if (body == nullptr || shape == nullptr || shape->isEmpty()) {
        return;
    }
    // The old head is kept before the new fixture is added, so that the right fixture is destroyed
    // afterwards.
    b2Fixture* old = body->GetFixtureList();
    // The new fixture first: readers of the first fixture never find the body bare.
    if (createShapedFixture(body, fixtureDefinition(*shape)) == nullptr) {
        // On failure the old fixture stays, and the body keeps its previous shape.
        return;
    }
    // Counts only replacements that succeeded.
    ++m_fixtureReplacements;
    if (old != nullptr) {
        body->DestroyFixture(old);
    }
}

void VqPObjectAsset::createPhysicsBody(b2World* world, bool onlyWhenNeeded)
{
    // An existing body returns early, so repeated calls never build a second one; zero scale on
    // either axis also means no body.
    if (world == nullptr || body() != nullptr || getScaleX() == 0.0f || getScaleY() == 0.0f ||
        (onlyWhenNeeded && needsNoBody())) {
        return;
    }
    const auto shape = shapeInUse();
    if (shape == nullptr || shape->isEmpty()) {
        return;
    }
    // Position comes from the node-to-parent transform, scaled to metres. Angle is negated because
    // node rotation is in clockwise degrees and Box2D uses counter-clockwise radians.
    const CCAffineTransform transform = nodeToParentTransform();
    b2BodyDef definition;
    // Bodies are made static; createTriggerBody turns them dynamic afterwards.
    definition.type = b2_staticBody;
    definition.position.Set(transform.tx * kMetresPerPoint, transform.ty * kMetresPerPoint);
    definition.angle = -getRotation() * kRadiansPerDegree;
    // An object placed at a computed point that is no number (a characters' centre
    // after a fall through NaN) stays without a body rather than abort Box2D.
    if (!vqPlaceableBody(definition.position, definition.angle)) {
        return;
    }
    setPhysicsOwner(definition.userData, this);
    b2Body* made = world->CreateBody(&definition);
    if (createShapedFixture(made, fixtureDefinition(*shape)) == nullptr) {
        // Without a fixture the body is destroyed again, so body() stays null and a later call can
        // retry.
        world->DestroyBody(made);
        return;
    }
    made->SetSleepingAllowed(false);
    setBody(made);
    m_ownsBody = true;
}
