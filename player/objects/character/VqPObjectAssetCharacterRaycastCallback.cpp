/*
 * Box2D ray-cast callback that keeps the nearest non-sensor fixture belonging to an object other
 * than the character and not destroyed on collision.
 */
#include "objects/character/VqPObjectAssetCharacterRaycastCallback.h"

#include "objects/base/VqPhysicsUserData.h"
#include "objects/character/VqPObjectAssetCharacter.h"

namespace {

// Box2D's answer that lets the ray go on as if the fixture were not there.
constexpr float kIgnoreFixture = -1.0f;

// Only asset objects can match; any other VqPObject counts as surviving contact.
bool diesOnContact(const VqPObject& object)
{
    const auto* asset = dynamic_cast<const VqPObjectAsset*>(&object);
    if (asset == nullptr) {
        return false;
    }
    const int type = asset->destroyType();
    return type == VqPObjectAsset::kDestroyCollision || type == VqPObjectAsset::kDestroyAllCollision;
}

} // namespace

float VqPObjectAssetCharacterRaycastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&,
                                                            float fraction)
{
    if (fixture->IsSensor()) {
        // Returning -1 tells Box2D to skip this fixture and keep the ray at full length.
        return kIgnoreFixture;
    }
    VqPObject* owner = physicsOwner(fixture);
    if (owner == nullptr || owner == m_character || diesOnContact(*owner)) {
        return kIgnoreFixture;
    }
    // Returning fraction clips the ray to this hit, so later reports are nearer and m_hit ends on
    // the closest.
    m_hit = owner;
    return fraction;
}
