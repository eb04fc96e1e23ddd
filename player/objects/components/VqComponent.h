// VqComponent: a behaviour owned by a scene object (move, motor, slide, iso-jump,
// health, rotation mapper). The owner updates it each frame, tells it of every state
// change and hands it the active flag it carries over when the owner is re-created.
// It is an engine object so that the input controller and the owner's observers can
// call it back; the owner holds the one reference and releases it with itself.
#pragma once

#include "base/CCObject.h"

#include <memory>

class VqModel;
class VqPObject;

// The owner's animation override each component kind uses; the lowest value shows.
enum VqOverrideKind : int {
    kVqOverrideHealth = 0,
    kVqOverrideIsoJump = 2,
    kVqOverrideRotationMapper = 3,
    kVqOverrideMove = 4,
};

class VqComponent : public CCObject {
public:
    // A new component for `model`'s exact class, holding the one initial reference,
    // with its model already set; none for classes without a run-time behaviour
    // (damage, spawner, wake-up, ...), which others read directly. The caller then
    // calls setOwner.
    static VqComponent* create(const std::shared_ptr<VqModel>& model);

    VqComponent() = default;
    ~VqComponent() override;

    // Frame step; dt in seconds, usually 1/60.
    void update(float dt) override;
    // Once, right after construction.
    virtual void setModel(std::shared_ptr<VqModel> model);
    // The object that takes the component, once; not retained, since it owns us.
    virtual void setOwner(VqPObject* owner);
    // The owner's state changed; the new state is read from the owner.
    virtual void stateChanged();
    // Runs after the owner's own frame work.
    virtual void postUpdate();
    virtual void setActive(bool active);
    virtual bool isActive() const;

    std::shared_ptr<VqModel> model() const { return m_model; }
    VqPObject* owner() const { return m_owner; }

private:
    std::shared_ptr<VqModel> m_model;
    bool m_active = false;
    VqPObject* m_owner = nullptr;
};
