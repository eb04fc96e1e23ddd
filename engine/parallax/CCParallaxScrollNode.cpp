/*
 * Moves a set of children each step and wraps them around a range that init sets to the window
 * size. Each added child gets a record in m_offsets holding its ratio, relative velocity and wrap
 * distance. scrollWithVelocity walks those records, moves each child, then wraps it. Removing
 * children through this node also drops their records, so the record list and the children stay in
 * step.
 */
#include "parallax/CCParallaxScrollNode.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "parallax/CCParallaxScrollOffset.h"

#include <cmath>
#include <vector>

namespace {

// Velocities are given per 1/32 s.
constexpr float kVelocityScale = 32.0f;

CCSize scaledSize(const CCNode& node)
{
    const CCSize& size = node.getContentSize();
    return CCSize(size.width * node.getScaleX(), size.height * node.getScaleY());
}

float signOf(float value)
{
    return static_cast<float>((value > 0.0f) - (value < 0.0f));
}

} // namespace

// The record array is made at construction and released in the destructor, whether or not init
// ran.
CCParallaxScrollNode::CCParallaxScrollNode() : m_offsets(new CCArray()) {}

CCParallaxScrollNode::~CCParallaxScrollNode()
{
    m_offsets->release();
}

CCParallaxScrollNode* CCParallaxScrollNode::create()
{
    return ccCreateAutoreleased<CCParallaxScrollNode>();
}

bool CCParallaxScrollNode::init()
{
    if (!CCLayer::init()) {
        return false;
    }
    m_offsets->removeAllObjects();
    m_range = CCDirector::sharedDirector()->getWinSize();
    setAnchorPoint(CCPointZero);
    m_childRotation = 0.0f;
    return true;
}

void CCParallaxScrollNode::addScrollChild(CCNode* child, int zOrder, const CCPoint& ratio, const CCPoint& position,
                                          const CCPoint& wrapDistance, const CCPoint& relativeVelocity)
{
    if (!child) {
        return;
    }
    const CCSize size = scaledSize(*child);
    // The record places the child at this centre, and the anchor then moves to (0.5,0.5), so the
    // lower left corner lands on position. For example, a 100 by 50 child given (10,20) is placed
    // at (60,45).
    const CCPoint centre = position + CCPoint(size.width * 0.5f, size.height * 0.5f);
    m_offsets->addObject(CCParallaxScrollOffset::createWithChild(child, ratio, centre, wrapDistance, relativeVelocity));
    child->setAnchorPoint(CCPoint(0.5f, 0.5f));
    child->setRotation(m_childRotation);
    addChild(child, zOrder);
}

void CCParallaxScrollNode::addTiledScroll(CCArray* nodes, int zOrder, const CCPoint& ratio, const CCPoint& start,
                                          const CCPoint& direction, const CCPoint& relativeVelocity,
                                          const CCPoint& spacing)
{
    if (!nodes) {
        return;
    }
    std::vector<CCNode*> tiles;
    for (CCObject* object : *nodes) {
        auto* node = dynamic_cast<CCNode*>(object);
        if (!node) {
            // The copy stops at the first entry that is not a node, so the strip length below
            // counts only the nodes before it.
            break;
        }
        tiles.push_back(node);
    }
    CCPoint total;
    for (const CCNode* tile : tiles) {
        const CCSize size = scaledSize(*tile);
        // Each tile adds its scaled size plus spacing along the direction. Every tile gets this
        // sum as its wrap distance, so it jumps by the length of the whole strip.
        total = total + CCPoint(size.width + spacing.x * direction.x, size.height + spacing.y * direction.y);
    }
    CCPoint position = start;
    for (CCNode* tile : tiles) {
        const CCSize size = scaledSize(*tile);
        addScrollChild(tile, zOrder, ratio, position, total, relativeVelocity);
        position = position + CCPoint((size.width + spacing.x) * direction.x, (size.height + spacing.y) * direction.y);
    }
}

void CCParallaxScrollNode::scrollWithVelocity(const CCPoint& velocity, float time)
{
    const CCPoint scaled = velocity * kVelocityScale;
    for (CCObject* object : *m_offsets) {
        const auto& offset = *static_cast<CCParallaxScrollOffset*>(object);
        CCNode* child = offset.getChild();
        // Example: velocity (-1,0), no relative velocity, time 1/60 and ratio (0.5,1) give a
        // movement x of -32/60 ≈ -0.53 and a moved x of about -0.27.
        const CCPoint movement = (scaled + offset.getRelativeVelocity() * kVelocityScale) * time;
        const CCPoint moved(movement.x * offset.getRatio().x, movement.y * offset.getRatio().y);
        child->setPosition(child->getPosition() + moved);
        wrapChild(child, offset, moved);
    }
}

void CCParallaxScrollNode::wrapChild(CCNode* child, const CCParallaxScrollOffset& offset, const CCPoint& moved) const
{
    const CCSize size = scaledSize(*child);
    const CCPoint& at = child->getPosition();
    // A child moving left wraps once its x plus its scaled width falls below 0; one moving right
    // wraps once x passes the range width. It then jumps the other way by |wrap.x|. Example: moved
    // x -3, width 100, x -101 and wrap 600 give a new x of 499.
    if ((moved.x < 0.0f && at.x + size.width < 0.0f) || (moved.x > 0.0f && at.x > m_range.width)) {
        child->setPosition(at + CCPoint(-signOf(moved.x) * std::fabs(offset.getWrapDistance().x), 0.0f));
    }
    // Re-read so the vertical test sees any horizontal jump just made.
    const CCPoint& afterHorizontal = child->getPosition();
    if ((moved.y < 0.0f && afterHorizontal.y + size.height < 0.0f)
        || (moved.y > 0.0f && afterHorizontal.y > m_range.height)) {
        child->setPosition(afterHorizontal + CCPoint(0.0f, -signOf(moved.y) * std::fabs(offset.getWrapDistance().y)));
    }
}

void CCParallaxScrollNode::removeChild(CCNode* child, bool cleanup)
{
    forgetChild(child);
    CCLayer::removeChild(child, cleanup);
}

void CCParallaxScrollNode::removeAllChildrenWithCleanup(bool cleanup)
{
    m_offsets->removeAllObjects();
    CCLayer::removeAllChildrenWithCleanup(cleanup);
}

void CCParallaxScrollNode::forgetChild(const CCNode* child)
{
    // Walks backwards so a removal does not shift the entries still to visit, and removes every
    // record for the child; a count of 0 ends the loop at once.
    for (unsigned int i = m_offsets->count(); i-- > 0;) {
        if (static_cast<CCParallaxScrollOffset*>(m_offsets->objectAtIndex(i))->getChild() == child) {
            m_offsets->removeObjectAtIndex(i);
        }
    }
}
