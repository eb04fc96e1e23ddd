// CCParallaxScrollOffset: the record a parallax scroll node keeps for each child it
// moves: how far the child jumps when it wraps, where it started, its own extra
// velocity and its share of the node's scrolling. A layer used only as a record.
#pragma once

#include "nodes/CCLayer.h"

class CCParallaxScrollOffset : public CCLayer {
public:
    // A record for `child`, which is placed at `position` with anchor (0,0). Autoreleased.
    static CCParallaxScrollOffset* createWithChild(CCNode* child, const CCPoint& ratio, const CCPoint& position,
                                                   const CCPoint& wrapDistance, const CCPoint& relativeVelocity);
    bool init() override;
    bool initWithChild(CCNode* child, const CCPoint& ratio, const CCPoint& position, const CCPoint& wrapDistance,
                       const CCPoint& relativeVelocity);

    // The absolute values of the components are the jump of a wrapping child.
    virtual const CCPoint& getWrapDistance() const { return m_wrapDistance; }
    virtual void setWrapDistance(const CCPoint& wrapDistance) { m_wrapDistance = wrapDistance; }
    virtual const CCPoint& getOriginalPosition() const { return m_originalPosition; }
    virtual void setOriginalPosition(const CCPoint& position) { m_originalPosition = position; }
    // Points per (1/32 s) added to the node's velocity for this child.
    virtual const CCPoint& getRelativeVelocity() const { return m_relativeVelocity; }
    virtual void setRelativeVelocity(const CCPoint& velocity) { m_relativeVelocity = velocity; }
    // Per-axis share of the movement this child takes.
    virtual const CCPoint& getRatio() const { return m_ratio; }
    virtual void setRatio(const CCPoint& ratio) { m_ratio = ratio; }
    // Not retained: the scroll node owns the child.
    virtual CCNode* getChild() const { return m_child; }
    virtual void setChild(CCNode* child) { m_child = child; }

private:
    CCPoint m_wrapDistance;
    CCPoint m_originalPosition;
    CCPoint m_relativeVelocity;
    CCPoint m_ratio;
    CCNode* m_child = nullptr;
};
