// VqPObjectAssetLogic: an invisible gate that changes the units of one chosen asset as
// they start touching it: their velocities, place, rotation or drawn size are added
// to, multiplied or replaced by the gate's modifiers. Every new contact applies them
// again; velocities and scale change at once, place and rotation at the unit's next
// update, since a body may not be moved inside the physics step.
#pragma once

#include "objects/base/VqPObjectAsset.h"

#include <string>

class VqModelObjectLogic;
class VqPObjectAssetUnit;

class VqPObjectAssetLogic : public VqPObjectAsset {
public:
    explicit VqPObjectAssetLogic(std::shared_ptr<VqModel> model);

    void createPhysicsBody(b2World* world, bool onlyWhenNeeded) override;
    void beginContact(VqPObject* other, b2Contact* contact, bool began) override;

private:
    bool affects(VqPObject* other, const VqModelObjectLogic& gate) const;
    void changeLinearVelocity(VqPObjectAssetUnit& unit, const VqModelObjectLogic& gate) const;
    void changeAngularVelocity(VqPObjectAssetUnit& unit, const VqModelObjectLogic& gate) const;
    void queuePosition(VqPObjectAssetUnit& unit, const VqModelObjectLogic& gate) const;
    void queueRotation(VqPObjectAssetUnit& unit, const VqModelObjectLogic& gate) const;
    void changeScale(VqPObjectAssetUnit& unit, const VqModelObjectLogic& gate) const;
};
