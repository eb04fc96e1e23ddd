/*
 * Forwards each contact event of the physics world to both scene objects that own the two
 * fixtures. tellBoth looks up both owners and runs the given call twice, first as A told about B,
 * then as B told about A.
 */
#include "screens/VqPContactListener.h"

#include "objects/base/VqPObject.h"
#include "objects/base/VqPhysicsUserData.h"

#include <box2d/b2_contact.h>

namespace {

// Calls `tell(self, other)` for fixture A's object, then fixture B's, when both exist.
template <class Tell>
void tellBoth(b2Contact* contact, Tell tell)
{
    VqPObject* a = physicsOwner(contact->GetFixtureA());
    VqPObject* b = physicsOwner(contact->GetFixtureB());
    // With one fixture unowned, neither object hears of the contact, so the two objects are always
    // told together.
    if (a == nullptr || b == nullptr) {
        return;
    }
    tell(a, b);
    tell(b, a);
}

} // namespace

void VqPContactListener::BeginContact(b2Contact* contact)
{
    tellBoth(contact, [contact](VqPObject* self, VqPObject* other) { self->beginContact(other, contact, true); });
}

void VqPContactListener::EndContact(b2Contact* contact)
{
    tellBoth(contact, [contact](VqPObject* self, VqPObject* other) { self->endContact(other, contact); });
}

void VqPContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold)
{
    tellBoth(contact, [contact, oldManifold](VqPObject* self, VqPObject* other) {
        self->preSolve(other, contact, oldManifold);
    });
}
