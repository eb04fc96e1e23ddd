// The body of the trigger objects: one that reports contacts and never collides.
#include "objects/base/VqPObjectAsset.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

void VqPObjectAsset::createTriggerBody(b2World* world, bool onlyWhenNeeded)
{
    VqPObjectAsset::createPhysicsBody(world, onlyWhenNeeded);
    b2Body* made = body();
    if (made == nullptr) {
        return;
    }
    made->SetType(b2_dynamicBody);
    // An outline too small for its scale leaves the body without a fixture.
    if (b2Fixture* first = made->GetFixtureList()) {
        first->SetSensor(true);
    }
    made->SetGravityScale(0.0f);
}
