// VqComponent: a behaviour owned by a scene object (move, motor, slide, iso-jump,
// health, rotation mapper). The owner updates it each frame, tells it of every state
// change and hands it the active flag it carries over when the owner is re-created.
// This base holds what every kind shares; the kinds add their own work.
#pragma once

#include <memory>

class VqModelComponent;
class VqPObject;

class VqComponent {
public:
    // The component of `model`'s kind, owned by the caller; none for kinds without a
    // run-time behaviour yet (health and move so far).
    static VqComponent* create(const std::shared_ptr<VqModelComponent>& model);

    explicit VqComponent(std::shared_ptr<VqModelComponent> model);
    virtual ~VqComponent();

    VqComponent(const VqComponent&) = delete;
    VqComponent& operator=(const VqComponent&) = delete;

    const std::shared_ptr<VqModelComponent>& model() const { return m_model; }

    // The object that owns this component; not retained, since the owner outlives it.
    VqPObject* owner() const { return m_owner; }
    virtual void setOwner(VqPObject* owner);

    // Frame step; dt in seconds, usually 1/60.
    virtual void update(float dt);
    // The owner's state changed; the new state is read from the owner.
    virtual void stateChanged();
    // Runs after the owner's own frame work.
    virtual void postUpdate();

    virtual void setActive(bool active);
    bool isActive() const { return m_active; }

private:
    std::shared_ptr<VqModelComponent> m_model;
    VqPObject* m_owner = nullptr;
    bool m_active = true;
};
