// The one place that stores a scene object in Box2D's user data and reads it back.
// Box2D 2.4 keeps a `uintptr_t pointer` in b2BodyUserData and b2FixtureUserData; the
// body and every fixture a scene object creates carry that object, and contacts reach
// objects only through it. A zero word means the body or fixture belongs to no object.
#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cstdint>

class VqPObject;

inline void setPhysicsOwner(b2BodyUserData& data, VqPObject* owner)
{
    data.pointer = reinterpret_cast<std::uintptr_t>(owner);
}

inline void setPhysicsOwner(b2FixtureUserData& data, VqPObject* owner)
{
    data.pointer = reinterpret_cast<std::uintptr_t>(owner);
}

// The object that owns `body` or `fixture`; none when it carries no user data.
inline VqPObject* physicsOwner(b2Body* body)
{
    return body == nullptr ? nullptr : reinterpret_cast<VqPObject*>(body->GetUserData().pointer);
}

inline VqPObject* physicsOwner(b2Fixture* fixture)
{
    return fixture == nullptr ? nullptr : reinterpret_cast<VqPObject*>(fixture->GetUserData().pointer);
}

// Clears the user data of `body` and its fixtures, so no contact reaches their owner.
inline void clearPhysicsOwner(b2Body* body)
{
    setPhysicsOwner(body->GetUserData(), nullptr);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        setPhysicsOwner(fixture->GetUserData(), nullptr);
    }
}
