// Whether the character stands on something (two rays under its body each frame),
// landing, and its contacts.
#include "objects/character/VqPObjectAssetCharacter.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "objects/character/VqCharacterUnits.h"
#include "objects/character/VqPObjectAssetCharacterRaycastCallback.h"
#include "objects/units/VqUnitCodes.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqSound.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>

using namespace character_units;

namespace {

// Box2D aborts on a ray of no length, and a non-finite one would never end well.
bool castable(const b2Vec2& from, const b2Vec2& to)
{
    return from.IsValid() && to.IsValid() && (to - from).LengthSquared() > 0.0f;
}

VqPObject* castGroundRay(b2World& world, const VqPObjectAssetCharacter& character, const b2Vec2& from,
                         const b2Vec2& to)
{
    if (!castable(from, to)) {
        return nullptr;
    }
    VqPObjectAssetCharacterRaycastCallback callback(&character);
    world.RayCast(&callback, from, to);
    return callback.hit();
}

// A platform to stand on: solid by its own account, colliding with characters, and not
// decoration.
bool standsOn(VqPObject& hit)
{
    auto* asset = dynamic_cast<VqPObjectAsset*>(&hit);
    return asset != nullptr && asset->isSolid() && asset->collisionType() == VqPObjectAsset::kCharacterCollision &&
           asset->objectType() != unit_codes::kDecorationObject;
}

} // namespace

void VqPObjectAssetCharacter::updateGroundContact()
{
    b2Body* own = body();
    if (own == nullptr || !own->IsEnabled()) {
        return;
    }
    if (isJumpHeld()) {
        setFlag(kOnGround, false);
        return;
    }
    b2Fixture* fixture = own->GetFixtureList();
    if (fixture == nullptr) {
        return;
    }
    const b2AABB box = fixture->GetAABB(0);
    const float threshold = VqPGameplaySettings::shared().jumpGroundThreshold();
    const float above = box.lowerBound.y + threshold;
    const float below = box.lowerBound.y - threshold;
    b2World& world = *own->GetWorld();
    VqPObject* hit = castGroundRay(world, *this, b2Vec2(box.lowerBound.x, above), b2Vec2(box.upperBound.x, below));
    if (hit == nullptr) {
        hit = castGroundRay(world, *this, b2Vec2(box.upperBound.x, above), b2Vec2(box.lowerBound.x, below));
    }
    if (hit == nullptr) {
        setFlag(kOnGround, false);
        return;
    }
    // Units and move components learn each frame that the character stands on them.
    hit->retain();
    hit->beginContact(this, nullptr, false);
    if (standsOn(*hit)) {
        beginContact(hit, nullptr, false);
        setGroundContact(true);
    }
    hit->release();
}

void VqPObjectAssetCharacter::setGroundContact(bool landed)
{
    if (!landed) {
        setFlag(kOnGround, false);
        return;
    }
    if (!isOnGround()) {
        m_jumpCount = 0;
        if (state() != kVqStateDying) {
            const auto placed = characterModel();
            if (placed != nullptr && placed->groundCollisionSound() != nullptr) {
                VqSound::playAndForget(placed->groundCollisionSound(), kCharacterSoundOwner, false, false);
            }
            const CCPoint bounce = VqPGameplaySettings::shared().bounceForce();
            if (bounce.x != 0.0f || bounce.y != 0.0f) {
                setFlag(kBouncePending, true);
                setFlag(kJumpActive, false);
            }
            setState(hasFlag(kMoving) ? kVqStateMoving : kVqStateIdle);
        }
    }
    setFlag(kOnGround, true);
}

void VqPObjectAssetCharacter::beginContact(VqPObject* other, b2Contact* contact, bool began)
{
    VqPObjectAsset::beginContact(other, contact, began);
    if (isGone()) {
        return;
    }
    // The character's destroy type is never 0, so the damage rule always runs.
    if (auto* victim = dynamic_cast<VqPObjectAsset*>(other)) {
        applyContactDamage(this, victim);
    }
}

void VqPObjectAssetCharacter::preSolve(VqPObject* other, b2Contact* contact, const b2Manifold*)
{
    if (contact == nullptr) {
        return;
    }
    constexpr int kCharacterAndUnit = kVqTypeCharacter | kVqTypeUnit;
    if (other != nullptr && ((other->typeFlags() & kCharacterAndUnit) == kCharacterAndUnit || other->isSpawner())) {
        contact->SetEnabled(false);
    }
    // Steep contacts grip less: walls do not hold the character up.
    b2WorldManifold geometry;
    contact->GetWorldManifold(&geometry);
    contact->SetFriction(VqPGameplaySettings::shared().platformFriction() * (1.0f - std::fabs(geometry.normal.x)));
}
