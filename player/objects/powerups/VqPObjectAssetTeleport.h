// VqPObjectAssetTeleport: a teleport of the game field. A character that touches it
// becomes its occupant; while occupied it asks the field to carry the occupant to every
// other teleport of its "Group ID" within its "Search Radius"; with "Delete Input Object"
// the field finishes the occupant once a copy stands at an exit, and a single-use
// teleport then removes itself. The movement flag is its enabled flag: a teleport that received
// a copy is disabled until the character arriving there has left it.
#pragma once

#include "objects/base/VqPObjectAsset.h"

#include <memory>

class VqModelObjectTeleport;

class VqPObjectAssetTeleport : public VqPObjectAsset {
public:
    explicit VqPObjectAssetTeleport(std::shared_ptr<VqModelObjectTeleport> model);
    ~VqPObjectAssetTeleport() override;

    float groupId() const;
    VqPObjectAsset* occupant() const { return m_occupant; }

    // Only the transfer while occupied, and enabling again once a character has left.
    void update(float dt) override;
    // State 1 carries the occupant over; 5 lets it go.
    void setState(int state) override;
    void createPhysicsBody(b2World* world, bool onlyWhenNeeded) override;
    void beginContact(VqPObject* other, b2Contact* contact, bool began) override;
    void endContact(VqPObject* other, b2Contact* contact) override;

private:
    void onOccupantRemoved(VqPObjectAsset* source, VqPObject* other);
    void transfer();
    // Forgets the occupant and waits free again for the next begin-contact.
    void releaseOccupant();
    // Enabled and idle, waiting for the next begin-contact.
    void becomeFree();
    void forgetOccupant();

    std::shared_ptr<VqModelObjectTeleport> m_teleportModel;
    VqPObjectAsset* m_occupant = nullptr;
    bool m_enablePending = false;
};
