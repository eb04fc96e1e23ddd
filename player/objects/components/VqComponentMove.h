// VqComponentMove: drives its owner's body at the model's velocities while it runs.
// It starts on a control, switch or swipe action, a collision or the field's start,
// and stops on a release, its timeout, a sibling move starting, or its owner dying.
// Triggers only raise request flags; the next update acts on them, since they may
// arrive inside a physics callback where the body cannot be touched.
#pragma once

#include "objects/components/VqComponent.h"

#include <array>
#include <memory>

class VqModelComponentMove;
class VqModelPolygon;
class VqPAnimationObject;
class VqPObject;
class VqPObjectAsset;
class VqSound;

class VqComponentMove : public VqComponent {
public:
    enum Operation : int { kReplace = 0, kAdd = 1, kMultiply = 2 };
    // Linear x, linear y, angular.
    using Velocities = std::array<float, 3>;

    VqComponentMove();
    ~VqComponentMove() override;

    void update(float dt) override;
    void setModel(std::shared_ptr<VqModel> model) override;
    void setOwner(VqPObject* owner) override;
    void stateChanged() override;
    void setActive(bool active) override;

    // Starts or stops the move; with `carryOver` the velocities are those the body
    // already has (a copy taking over its source object's state), not the model's.
    // Refused while the owner is dying or finished.
    void activate(bool on, bool carryOver);

    int operation() const { return m_operation; }
    const Velocities& velocities() const { return m_velocities; }
    float timeLeft() const { return m_timeLeft; }
    bool startRequested() const { return m_startRequested; }
    bool stopOthersRequested() const { return m_stopOthersRequested; }
    bool stopRequested() const { return m_stopRequested; }
    VqPAnimationObject* animation() const { return m_animation; }

private:
    void subscribeToEvent();
    void onPress(CCObject* sender);
    void onRelease(CCObject* sender);
    void onCollision(VqPObjectAsset* source, VqPObject* other);
    bool isOwnControl(CCObject* sender) const;
    bool acceptsCollisionWith(const VqPObject& other) const;

    void stopOtherMoves(float dt);
    bool isIsoJumpInAir() const;
    void driveBody();
    void countDown(float dt);

    void start(bool carryOver);
    void stop(bool haltAnimations);
    bool showsOwnAnimation() const;
    std::shared_ptr<VqModelPolygon> overrideShape() const;
    void computeVelocities(bool carryOver);

    std::shared_ptr<VqModelComponentMove> m_move;
    int m_operation = kReplace;
    VqPAnimationObject* m_animation = nullptr;
    float m_timeLeft = 0.0f;
    bool m_startRequested = false;
    bool m_stopOthersRequested = false;
    bool m_stopRequested = false;
    Velocities m_velocities{};
    std::unique_ptr<VqSound> m_sound;
};
