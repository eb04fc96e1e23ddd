// VqComponentIsoJump: an isometric jump. The body stays where physics has it while the
// owner's visual nodes rise and fall in screen space along a simple ballistic curve,
// with the jump animation (and its collision shape) shown as the owner's override and
// an optional ground animation left at the object's place. Several jumps per flight,
// a rise without gravity for "Jump Timeout", repeated jumps while the control is held,
// and a jump animation whose frame can follow the vertical speed. Active exactly while
// in the air, which holds back the starts of the owner's move components.
#pragma once

#include "objects/components/VqComponent.h"

#include "base/CCGeometry.h"

#include <memory>

class VqModelComponentIsoJump;
class VqPAnimationObject;
class VqPObjectAsset;
class VqSound;

class VqComponentIsoJump : public VqComponent {
public:
    VqComponentIsoJump();
    ~VqComponentIsoJump() override;

    void update(float dt) override;
    void setModel(std::shared_ptr<VqModel> model) override;
    void setOwner(VqPObject* owner) override;
    // Dying or finishing in the air ends the flight where the object stands: the height
    // goes to the node and the body.
    void stateChanged() override;

    // The frame of an animation of `frames` frames that shows vertical speed `speed` on
    // a jump of initial speed `jumpSpeed`: 0 rising at full speed, `frames` falling at
    // it; -1 when `jumpSpeed` is not a positive finite number (no sync then).
    static int syncedFrame(float jumpSpeed, float speed, int frames);

    bool isInAir() const { return m_inAir; }
    int jumpsDone() const { return m_jumpsDone; }
    const CCPoint& velocity() const { return m_velocity; }
    VqPAnimationObject* jumpAnimation() const { return m_jumpAnimation; }
    VqPAnimationObject* groundAnimation() const { return m_groundAnimation; }

private:
    const VqModelComponentIsoJump& jumpModel() const;
    VqPObjectAsset* ownerAsset() const;
    void onPress(CCObject* sender);
    void onRelease(CCObject* sender);
    bool canJump() const;
    void jump();
    void fly(float dt, VqPObjectAsset& asset);
    void land();
    void removeJumpOverrides(VqPObjectAsset& asset);
    void syncAnimation();
    // Moves every visual node of the owner by `offset`, or puts each at (0, 0).
    void moveVisualNodes(const CCPoint& offset);
    void resetVisualNodes();

    VqPAnimationObject* m_groundAnimation = nullptr;
    VqPAnimationObject* m_jumpAnimation = nullptr;
    bool m_inAir = false;
    bool m_held = false;
    bool m_rising = false;
    float m_elapsed = 0.0f;
    float m_sinceJump = 0.0f;
    bool m_jumpRequested = false;
    int m_jumpsDone = 0;
    CCPoint m_velocity;
    std::unique_ptr<VqSound> m_jumpSound;
    std::unique_ptr<VqSound> m_doubleJumpSound;
};
