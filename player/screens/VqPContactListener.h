// VqPContactListener: hands every begin-contact, end-contact and pre-solve event of the
// game field's physics world to both scene objects involved, fixture A's object first,
// each told which object it touched. A fixture without an owner reports to nobody. The
// objects only record what happened: Box2D forbids changing bodies inside these calls.
#pragma once

#include <box2d/b2_world_callbacks.h>

class VqPContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
};
