// VqComponentMotor: drives its owner's body at a constant velocity every frame and scales
// that velocity by fixed multipliers each time its trigger fires: any switch-on action
// ("kEventButton"), or a contact with an enemy-like unit of the asset named in
// "Affected asset" ("kEventCollision"). A zero linear axis is left to physics; the
// angular velocity is always enforced.
#pragma once

#include "objects/components/VqComponent.h"

#include "base/CCGeometry.h"

class VqModelComponentMotor;
class VqPObjectAsset;

class VqComponentMotor : public VqComponent {
public:
    ~VqComponentMotor() override;

    void update(float dt) override;
    void setModel(std::shared_ptr<VqModel> model) override;
    void setOwner(VqPObject* owner) override;

    // Metres per second and radians per second, as the body takes them.
    const CCPoint& linearVelocity() const { return m_linearVelocity; }
    float angularVelocity() const { return m_angularVelocity; }

private:
    const VqModelComponentMotor& motorModel() const;
    // Action 11 from any sender.
    void onSwitchedOn(CCObject* sender);
    void onContact(VqPObjectAsset* source, VqPObject* other);
    void trigger();

    CCPoint m_linearVelocity;
    float m_angularVelocity = 0.0f;
};
