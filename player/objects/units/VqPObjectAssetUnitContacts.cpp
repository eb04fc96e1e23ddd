// A unit's contacts: damage, wake-up on a character's touch, one-way passing and the
// ground flag of characters joined to a character's bullets. Handlers write flags,
// pending states, the passing list and the contact's enabled flag, nothing else.
#include "objects/units/VqPObjectAssetUnit.h"

#include "catalogue/objects/VqModelObject.h"
#include "catalogue/media/VqModelPolygon.h"
#include "model/VqModel.h"
#include "objects/base/VqPhysicsUserData.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/units/VqUnitCodes.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_joint.h>

#include <algorithm>
#include <cmath>

using namespace unit_codes;

namespace {

// The float machine epsilon, used to snap near-zero components to exactly 0.
constexpr float kEpsilon = 1.1920929e-7f;
// About π/2: isSolidContact accepts normals within this angle of the one-way vector.
constexpr float kQuarterTurn = 1.570796f;

std::uint32_t modelIdOf(const VqPObject& object)
{
    const auto model = object.model();
    // Objects without a model share id 0, so in the passing list they match one another.
    return model != nullptr ? model->id() : 0;
}

std::shared_ptr<VqModelPolygon> shapeOf(const VqPObject& object)
{
    const auto placed = modelKindCast<VqModelObject>(object.model());
    return placed != nullptr ? placed->collisionShape() : nullptr;
}

float cleaned(float component)
{
    return std::fabs(component) <= kEpsilon ? 0.0f : component;
}

// The other body's velocity reversed, in the frame of `body`; normalised unless tiny.
b2Vec2 reversedVelocity(const b2Body& body, const VqPObject& other)
{
    if (other.body() == nullptr) {
        return b2Vec2(0.0f, 0.0f);
    }
    // b2MulT with the body's rotation turns the other body's world velocity into this body's
    // frame. A vector shorter than kEpsilon is returned unnormalised, and a zero vector stays
    // zero.
    b2Vec2 reversed = -b2MulT(body.GetTransform().q, other.body()->GetLinearVelocity());
    if (reversed.Length() >= kEpsilon) {
        reversed.Normalize();
    }
    return reversed;
}

bool isUnitAgainstCharacterBullet(const VqPObject& self, const VqPObject& other)
{
    // True only when `self` carries the character flag and `other` the unit flag.
    return (other.typeFlags() & kVqTypeUnit) != 0 && (self.typeFlags() & kVqTypeCharacter) != 0;
}

} // namespace

// Partners that are invisible, dying or finished are ignored before the base handler runs. Damage
// applies when either side has a destroy type. A character's touch wakes only a static,
// collision-woken unit. Only listener calls decide solidity, and m_solid keeps the result of the
// latest such contact.
void VqPObjectAssetUnit::beginContact(VqPObject* other, b2Contact* contact, bool fromListener)
{
    if (other == nullptr || !other->isVisible() || !isVisible() || other->state() == kVqStateDying ||
        other->state() == kVqStateFinished) {
        return;
    }
    VqPObjectAsset::beginContact(other, contact, fromListener);
    auto* otherAsset = dynamic_cast<VqPObjectAsset*>(other);
    if (otherAsset != nullptr && (destroyType() != kDestroyNo || otherAsset->destroyType() != kDestroyNo)) {
        applyContactDamage(this, otherAsset);
    }
    const bool staticBody = body() != nullptr && body()->GetType() == b2_staticBody;
    if ((other->typeFlags() & kVqTypeCharacter) != 0 && staticBody && wakeupMode() == kCollisionBasedWakeup) {
        wakeUp();
    }
    if (collisionType() == kNoCollision) {
        return;
    }
    if (fromListener) {
        m_solid = isSolidContact(other, contactNormal(contact));
        if (!m_solid) {
            m_passingThrough.push_back(modelIdOf(*other));
        }
    }
    if (isUnitAgainstCharacterBullet(*this, *other)) {
        tellJoinedCharacters(true);
    }
}

// From this unit towards the other, in this unit's body frame; zero without a contact.
CCPoint VqPObjectAssetUnit::contactNormal(b2Contact* contact) const
{
    if (contact == nullptr || body() == nullptr) {
        return CCPoint();
    }
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    b2Vec2 normal = manifold.normal;
    // Box2D's world normal points from fixture A to B. It is flipped when this unit is B, so it
    // always points from this unit towards the other one, and is then rotated into this unit's
    // frame.
    if (contact->GetFixtureB()->GetBody() == body()) {
        normal = -normal;
    }
    const b2Vec2 local = b2MulT(body()->GetTransform().q, normal);
    return CCPoint(local.x, local.y);
}

bool VqPObjectAssetUnit::isSolidContact(VqPObject* other, const CCPoint& normal)
{
    const auto own = shapeOf(*this);
    const auto others = other != nullptr ? shapeOf(*other) : nullptr;
    // Solid unless both objects have collision shapes and this unit's shape has a non-zero one-way
    // vector.
    if (own == nullptr || others == nullptr || own->oneWayCollisionVector().getLength() <= 0.0f) {
        return true;
    }
    const CCPoint oneWay = own->oneWayCollisionVector();
    // Snapping keeps tiny components from tilting the angle: (1e-8, 1) gives atan2(1, 0) = π/2
    // exactly.
    const float a = std::atan2(cleaned(oneWay.y), cleaned(oneWay.x));
    b2Vec2 direction(normal.x, normal.y);
    // A zero normal, which contactNormal returns without a contact or body, falls back to the
    // other body's reversed velocity.
    if (direction.Length() == 0.0f && body() != nullptr) {
        direction = reversedVelocity(*body(), *other);
    }
    const float b = std::atan2(direction.y, direction.x);
    // With a one-way vector (0, 1), a = π/2. A normal (0, 1) gives b = π/2, which is inside the
    // open interval and so solid. A normal (0, −1) gives b = −π/2, which is outside, so the object
    // passes.
    return b < a + kQuarterTurn && b > a - kQuarterTurn;
}

void VqPObjectAssetUnit::preSolve(VqPObject* other, b2Contact* contact, const b2Manifold*)
{
    if (other == nullptr || contact == nullptr) {
        return;
    }
    const std::uint32_t id = modelIdOf(*other);
    // Box2D re-enables every contact before each step, so a passing object's contact must be
    // disabled again on every preSolve.
    if (std::find(m_passingThrough.begin(), m_passingThrough.end(), id) != m_passingThrough.end()) {
        contact->SetEnabled(false);
    }
    // A unit that follows a node or moves linearly never collides with its own parent.
    if ((followsNode() || isLinearMovement()) && getParent() == other) {
        contact->SetEnabled(false);
    }
}

void VqPObjectAssetUnit::endContact(VqPObject* other, b2Contact* contact)
{
    // Resets the solidity and re-enables the contact. Then one entry is erased for this partner,
    // matching the one entry pushed per contact in beginContact.
    m_solid = true;
    if (contact != nullptr) {
        contact->SetEnabled(true);
    }
    if (other == nullptr) {
        return;
    }
    const auto found = std::find(m_passingThrough.begin(), m_passingThrough.end(), modelIdOf(*other));
    if (found != m_passingThrough.end()) {
        m_passingThrough.erase(found);
    }
    if (collisionType() != kNoCollision && isUnitAgainstCharacterBullet(*this, *other)) {
        tellJoinedCharacters(false);
    }
}

// Characters joined to this unit's body stand on it, or no longer do.
void VqPObjectAssetUnit::tellJoinedCharacters(bool onGround)
{
    if (body() == nullptr) {
        return;
    }
    // Each joint edge names the body at the joint's other end. Only the owners of those bodies
    // that are characters are told.
    for (b2JointEdge* edge = body()->GetJointList(); edge != nullptr; edge = edge->next) {
        auto* character = dynamic_cast<VqPObjectAssetCharacter*>(physicsOwner(edge->other));
        if (character != nullptr && (character->typeFlags() & kVqTypeCharacter) != 0) {
            character->setGroundContact(onGround);
        }
    }
}
