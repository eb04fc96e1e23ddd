// VqPObject: the base of every run-time object built from a model, in the game field or
// on a screen. It keeps the model, the object state that the field, the contacts and the
// components read, the type code, an optional physics body and the owned components,
// and updates them in a fixed order each frame: a state set from a physics callback
// first, then the components, then the children, whose finished ones are removed after
// the walk; last, an object outside the visible area is hidden.
#pragma once

#include "objects/base/VqPObjectCodes.h"

#include "nodes/CCNode.h"

#include <box2d/b2_collision.h>

#include <list>
#include <memory>

class b2Body;
class b2Contact;
class VqComponent;
class VqComponentHealth;
class VqModel;

class VqPObject : public CCNode {
public:
    ~VqPObject() override;

    // --- added operations, in this order for the classes that override them ----------
    // Calls postUpdate on every component; units call it at the end of their update.
    virtual void postUpdateComponents();
    // Back to the start of a run; the field calls it on the objects it keeps for that.
    virtual void reset();
    // Stores the state, then tells every component, in list order.
    virtual void setState(int state);
    // A 100 by 100 square centred on the object's position; an object held by a node
    // other than the world layer (a group, an animation) adds its holder's position.
    virtual CCRect boundingRect();
    virtual void wakeUp();
    // The body's box in physics units; all zeros without a body, without a fixture or
    // while the body is disabled (it then has no broad-phase proxy to read).
    virtual b2AABB physicsBounds();
    virtual void setSpawner(bool spawner);
    // The field's scrolling world layer; not retained (the field outlives its objects).
    virtual void setWorldLayer(CCNode* worldLayer);
    virtual void setTypeFlags(int typeFlags);
    // Factor handed on to the object's animations.
    virtual void setOpacityFactor(float factor);
    // Whether the object lies within the view widened by the gameplay settings'
    // deletion thresholds; always without a world layer, and whenever its last tagged
    // child (a frame, tagged with its section) is visible.
    virtual bool isInVisibleArea();
    // Whether the object's fixtures block light.
    virtual bool castsShadow();
    // Whether input may move the object.
    virtual void setMovementEnabled(bool enabled);
    // Contact events of the object's body with the other object's, from the field's
    // contact listener inside the physics step (begin also gets true): record what
    // happened, change no body. Nothing in the base.
    virtual void beginContact(VqPObject*, b2Contact*, bool) {}
    virtual void endContact(VqPObject*, b2Contact*) {}
    // With the contact's manifold of the previous step; may disable the contact.
    virtual void preSolve(VqPObject*, b2Contact*, const b2Manifold*) {}

    // dt in seconds, usually 1/60.
    void update(float dt) override;

    int state() const { return m_state; }
    bool isGone() const { return isGoneState(m_state); }
    int typeFlags() const { return m_typeFlags; }
    b2Body* body() const { return m_body; }
    // The world is going away with the body in it: the object no longer destroys it.
    void forgetBody() { m_body = nullptr; }
    CCNode* worldLayer() const { return m_worldLayer; }
    float opacityFactor() const { return m_opacityFactor; }
    bool isSpawner() const { return m_spawner; }
    bool isAwake() const { return m_awake; }
    bool isMovementEnabled() const { return m_movementEnabled; }
    std::shared_ptr<VqModel> model() const { return m_model; }

    // The components in creation order; the object keeps owning them.
    std::list<VqComponent*> components() const { return m_components; }
    VqComponentHealth* healthComponent() const;

    // Safe from inside a physics callback: applied at the start of the next update.
    void setPendingState(int state) { m_pendingState = state; }
    int pendingState() const { return m_pendingState; }

    // Gives this object's components the active flags of `other`'s, pairwise in list
    // order; components without a partner keep their own.
    void copyComponentStates(const VqPObject& other);
    // The z order of the outermost object or animation object below the game field's
    // camera in this object's chain of parents; 0 when the chain ends elsewhere.
    int fieldZOrder() const;

protected:
    // Subclasses set their type code right after.
    explicit VqPObject(std::shared_ptr<VqModel> model);

    // Takes ownership and makes this object the component's owner.
    void addComponent(VqComponent* component);
    // Set by the asset object, which also destroys the body.
    void setBody(b2Body* body) { m_body = body; }

private:
    void applyPendingState();
    void updateChildren(float dt);

    std::shared_ptr<VqModel> m_model;
    int m_state = kVqStateIdle;
    int m_typeFlags = 0;
    bool m_spawner = false;
    bool m_awake = false;
    b2Body* m_body = nullptr;
    CCNode* m_worldLayer = nullptr;
    float m_opacityFactor = 1.0f;
    std::list<VqComponent*> m_components;
    int m_pendingState = kVqNoPendingState;
    bool m_movementEnabled = true;
};
