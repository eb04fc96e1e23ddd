// VqComponentRotationMapper: shows a turning body by frames instead of by rotation. Its
// animation stands in for the owner's look, keeps still on its own, and shows the frame
// that matches the body's angle, while the owner's node stays unrotated.
#pragma once

#include "objects/components/VqComponent.h"

class VqPAnimationObject;
class VqPObjectAsset;

class VqComponentRotationMapper : public VqComponent {
public:
    ~VqComponentRotationMapper() override;

    // Active from the first update with a positive frame time; a spawner owner turns it
    // off again.
    void update(float dt) override;
    // Builds the hidden, halted animation of "Animation".
    void setOwner(VqPObject* owner) override;
    // Dying turns it off and takes its animation away.
    void stateChanged() override;
    // The node rotation back to 0, after the owner copied the body's pose to it.
    void postUpdate() override;
    // Shows or takes away its animation; a call that changes nothing does nothing, so a
    // second start leaves no second override behind.
    void setActive(bool active) override;

    VqPAnimationObject* animation() const { return m_animation; }

private:
    VqPObjectAsset* assetOwner() const;
    void removeOverride();
    // The frame index for a body angle in degrees, with `frames` frames a full turn.
    static int frameForAngle(double degrees, int frames);
    void showAngle();

    // Retained; null without "Animation".
    VqPAnimationObject* m_animation = nullptr;
    bool m_firstUpdate = true;
};
