// VqPAnimationObject: the node that plays an animation model's frames or holds scene
// objects. It builds one node per frame model (images, labels, asset objects), hangs
// them in a tree that follows the models' parent links, drives them each frame at the
// animation's "Speed" and calls its end callback every time "Duration" has elapsed.
// Scene objects inside it count it as part of their own chain when they look for their
// depth in the game field.
//
// Made with `new` and not autoreleased: each owner balances its own references. The
// object keeps a reference to every frame node it recorded, since a frame (a power-up
// that finished, a unit killed by the field) may be removed by its parent at any time.
#pragma once

#include "nodes/CCNode.h"

#include <functional>
#include <map>
#include <memory>

class VqModelAnimation;
class VqModelObject;

class VqPAnimationObject : public CCNode {
public:
    // A null model gives an inert empty node. `owner` is not used by the construction.
    // With `applySpawners`, asset frames take their models' spawner flag.
    explicit VqPAnimationObject(std::shared_ptr<VqModelAnimation> model = nullptr, CCNode* owner = nullptr,
                                bool applySpawners = false);
    ~VqPAnimationObject() override;

    // Calls `method` on `target` each time the animation ends; the target outlives the
    // animation object or clears the callback first.
    template <class T>
    void setEndCallback(void (T::*method)(), T* target)
    {
        m_endCallback = [method, target] { (target->*method)(); };
    }
    void clearEndCallback() { m_endCallback = nullptr; }

    const std::shared_ptr<VqModelAnimation>& model() const { return m_model; }
    // The number of frame models of the animation; 0 without a model.
    int frameCount() const;
    // The node of the frame model at `index`; null past the end, for a frame without a
    // node, or for one whose node has left its parent.
    CCNode* nodeAtIndex(int index) const;
    // "Duration" at 30 frames a second, truncated towards zero and saturated.
    int durationInFrames() const;

    CCRect boundingRect() const { return m_bounds; }
    // The union of the boxes of this node's direct children; nested frames not visited.
    void updateBoundingRect();

    // Every image frame plays from its first sprite again; particle frames reset.
    void restartAnimations();
    // Image frames stop where they stand; particle frames stop emitting.
    void haltAnimations();
    void pauseImageChildren();
    void resumeImageChildren();
    // Stored and handed to every frame: image nodes by their class, scene objects
    // through their own factor.
    void setOpacityFactor(float factor);
    float opacityFactor() const { return m_factor; }
    // Every scene object frame gets `worldLayer` as its holding layer.
    void setWorldLayer(CCNode* worldLayer);
    // Every image frame shows sprite `frame` of its container.
    void showFrame(int frame);
    // The twin of VqPObject::fieldZOrder for a walk that starts here.
    int fieldZOrder() const;

    void update(float dt) override;
    // The parent's z order while there is a parent; own otherwise.
    int getZOrder() const override;
    // Frame nodes, nested ones included, follow.
    void setVisible(bool visible) override;
    // Every frame node takes the parent's tag, as this node does.
    void setParent(CCNode* parent) override;

private:
    using NodeMap = std::map<std::shared_ptr<VqModelObject>, CCNode*>;

    void buildFrames(bool applySpawners);
    CCNode* makeFrameNode(const std::shared_ptr<VqModelObject>& frame, bool applySpawners);
    void record(const std::shared_ptr<VqModelObject>& frame, CCNode* node);
    void attachFrames();
    void placeFrame(const VqModelObject& frame, CCNode& node);
    // Entries whose node left its parent are released and dropped.
    void dropDetachedNodes();
    // Every recorded node that still has a parent, in the map's order.
    void forEachNode(const std::function<void(const VqModelObject&, CCNode&)>& action) const;
    // Every frame model's node that still has a parent, in the frame list's order.
    void forEachFrame(const std::function<void(const VqModelObject&, CCNode&)>& action) const;
    void endReached();

    float m_elapsed = 0.0f;
    CCRect m_bounds;
    std::function<void()> m_endCallback;
    std::shared_ptr<VqModelAnimation> m_model;
    // Each node retained by this object.
    NodeMap m_nodes;
    float m_factor = 1.0f;
};
