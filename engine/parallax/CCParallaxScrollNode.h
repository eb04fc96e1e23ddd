// CCParallaxScrollNode: a layer that moves its children by a velocity scaled per child
// and sends a child that leaves the range at one end to the other end, by its wrap
// distance. Each child has a CCParallaxScrollOffset record in `offsets`.
#pragma once

#include "nodes/CCLayer.h"
#include "sprites/CCSpriteBatchNode.h"

class CCArray;
class CCParallaxScrollOffset;

class CCParallaxScrollNode : public CCLayer {
public:
    CCParallaxScrollNode();
    ~CCParallaxScrollNode() override;

    static CCParallaxScrollNode* create();
    // Range = the window size, anchor (0,0), child rotation 0.
    bool init() override;

    // Adds `child` with its lower left corner at `position` (the child itself is centred
    // on its anchor (0.5,0.5) and turned by the child rotation).
    void addScrollChild(CCNode* child, int zOrder, const CCPoint& ratio, const CCPoint& position,
                        const CCPoint& wrapDistance, const CCPoint& relativeVelocity);
    // Lays the nodes end to end from `start` along `direction`, `spacing` apart; each
    // wraps by the length of the whole strip. The walk stops at the first entry that is
    // not a node.
    void addTiledScroll(CCArray* nodes, int zOrder, const CCPoint& ratio, const CCPoint& start,
                        const CCPoint& direction, const CCPoint& relativeVelocity, const CCPoint& spacing);
    // Moves every child by (velocity x 32 + its relative velocity x 32) x time, scaled by
    // its ratio, then wraps it horizontally and then vertically.
    void scrollWithVelocity(const CCPoint& velocity, float time);

    // A child removed from the node takes its record with it.
    void removeChild(CCNode* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    const CCSize& getRange() const { return m_range; }
    void setRange(const CCSize& range) { m_range = range; }
    float getChildRotation() const { return m_childRotation; }
    void setChildRotation(float degrees) { m_childRotation = degrees; }
    CCArray* getOffsets() const { return m_offsets; }

private:
    void wrapChild(CCNode* child, const CCParallaxScrollOffset& offset, const CCPoint& moved) const;
    void forgetChild(const CCNode* child);

    CCSpriteBatchNode m_batchNode;
    CCSize m_range;
    CCArray* m_offsets;
    float m_childRotation = 0.0f;
};
