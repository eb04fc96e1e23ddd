/*
 * Builds the per-child record a parallax scroll node keeps. createWithChild first runs the layer
 * init, which zeroes every value. It then runs initWithChild, which stores the values and places
 * the child at position with anchor (0,0).
 */
#include "parallax/CCParallaxScrollOffset.h"

CCParallaxScrollOffset* CCParallaxScrollOffset::createWithChild(CCNode* child, const CCPoint& ratio,
                                                                const CCPoint& position, const CCPoint& wrapDistance,
                                                                const CCPoint& relativeVelocity)
{
    auto* offset = new CCParallaxScrollOffset();
    // A null child fails initWithChild, so the new record is released and null is returned instead
    // of an autoreleased record.
    if (!offset->init() || !offset->initWithChild(child, ratio, position, wrapDistance, relativeVelocity)) {
        offset->release();
        return nullptr;
    }
    offset->autorelease();
    return offset;
}

bool CCParallaxScrollOffset::init()
{
    if (!CCLayer::init()) {
        return false;
    }
    m_relativeVelocity = CCPointZero;
    m_wrapDistance = CCPointZero;
    setPosition(CCPointZero);
    m_ratio = CCPointZero;
    return true;
}

bool CCParallaxScrollOffset::initWithChild(CCNode* child, const CCPoint& ratio, const CCPoint& position,
                                           const CCPoint& wrapDistance, const CCPoint& relativeVelocity)
{
    if (!child) {
        return false;
    }
    m_ratio = ratio;
    m_wrapDistance = wrapDistance;
    m_relativeVelocity = relativeVelocity;
    m_originalPosition = position;
    child->setPosition(position);
    child->setAnchorPoint(CCPointZero);
    m_child = child;
    return true;
}
