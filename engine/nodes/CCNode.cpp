/*
 * Implements the scene-tree node: child bookkeeping, drawing order, cached placement transforms,
 * the enter/exit life cycle, and scheduling and actions forwarded to the scheduler and action
 * manager taken from the director at construction. addChild and detachChild keep the children
 * array and each child's m_parent in step, and enter or exit the child when the parent is running.
 * Loops that call overridable code walk a snapshot through forEachChild. Placement setters mark
 * both transform caches stale, and the transform getters rebuild them on demand. visit sorts the
 * children lazily, then draws those below z-order 0, the node itself, and the rest.
 */
#include "nodes/CCNode.h"

#include "actions/CCAction.h"
#include "actions/CCActionManager.h"
#include "base/EngineAssert.h"
#include "base/MatrixStack.h"
#include "director/CCDirector.h"
#include "dispatch/CCTouch.h"
#include "gl/CCGLProgram.h"
#include "platform/CCEngineLog.h"

#include <cmath>

namespace {
// Shared by every node and bumped on each add and reorder, so siblings never share an arrival
// number and equal z-orders still have a strict order.
unsigned int g_globalOrderOfArrival = 0;

// Lower z-order first; on a tie the earlier arrival. Example: z 1 arrival 7 against z 1 arrival 4
// puts the second first.
bool drawsBefore(const CCNode* first, const CCNode* second)
{
    const int firstZ = first->getZOrder();
    const int secondZ = second->getZOrder();
    if (firstZ != secondZ) {
        return firstZ < secondZ;
    }
    return first->getOrderOfArrival() < second->getOrderOfArrival();
}
} // namespace

CCNode::CCNode() : m_children(new CCArray())
{
    CCDirector* director = CCDirector::sharedDirector();
    m_scheduler = director->getScheduler();
    // Held for the node's whole life; the destructor releases both.
    m_scheduler->retain();
    m_actionManager = director->getActionManager();
    m_actionManager->retain();
}

CCNode::~CCNode()
{
    // The parent holds a reference to each child, so a node dying in a tree was released
    // once more than it was retained.
    VQ_ENGINE_ASSERT(m_parent == nullptr, "a node died while its parent still holds it");
    // Unregistered before the release, so neither keeps a callback target that is being destroyed.
    m_scheduler->unscheduleAllForTarget(this);
    m_scheduler->release();
    m_actionManager->forgetTarget(this);
    m_actionManager->release();
    for (CCObject* object : *m_children) {
        CCNode* child = static_cast<CCNode*>(object);
        VQ_ENGINE_ASSERT(child->m_parent == this, "a node among our children names another parent");
        // Cleared before the array goes, because releasing it may destroy the child, whose
        // destructor asserts that it has no parent.
        child->setParent(nullptr);
    }
    m_children->release();
    releaseHeld(m_userObject);
    releaseHeld(m_shaderProgram);
}

CCNode* CCNode::create()
{
    return ccCreateAutoreleased<CCNode>();
}

bool CCNode::init()
{
    return true;
}

// --- children --------------------------------------------------------------------------

void CCNode::addChild(CCNode* child)
{
    // A null child passes through to canAdopt, which logs and refuses it.
    addChild(child, child ? child->m_zOrder : 0);
}

void CCNode::addChild(CCNode* child, int zOrder)
{
    addChild(child, zOrder, child ? child->m_tag : kCCNodeTagInvalid);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag)
{
    if (!canAdopt(child)) {
        return;
    }
    // A fresh arrival number draws the child after siblings of the same z-order; the array stays
    // unsorted until the next visit.
    child->m_orderOfArrival = ++g_globalOrderOfArrival;
    child->m_zOrder = zOrder;
    m_children->addObject(child);
    child->setTag(tag);
    child->setParent(this);
    // A child joining a running tree enters and finishes its transition at once; one that already
    // runs is left alone.
    if (m_running && !child->m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

bool CCNode::canAdopt(const CCNode* child) const
{
    if (child == nullptr) {
        ccEngineLog("CCNode::addChild: a null child was ignored");
        return false;
    }
    if (child->m_parent != nullptr) {
        ccEngineLog("CCNode::addChild: the child already has a parent; remove it from there first");
        return false;
    }
    // The walk starts at this node, so adding a node to itself or to any of its descendants is
    // refused instead of making a cycle.
    for (const CCNode* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_parent) {
        if (ancestor == child) {
            ccEngineLog("CCNode::addChild: a node cannot be added below itself");
            return false;
        }
    }
    return true;
}

void CCNode::removeChild(CCNode* child, bool cleanup)
{
    // A node that is not in this list is ignored without a log.
    if (child != nullptr && m_children->containsObject(child)) {
        detachChild(child, cleanup);
    }
}

void CCNode::detachChild(CCNode* child, bool cleanup)
{
    VQ_ENGINE_ASSERT(child->m_parent == this, "a node among our children names another parent");
    // The child's exit code may remove it again or drop other references to it.
    child->retain();
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The exit or cleanup code may already have removed the child; checking again avoids a second
    // removal.
    if (child->m_parent == this) {
        child->setParent(nullptr);
        m_children->removeObject(child);
    }
    child->release();
}

void CCNode::removeChildByTag(int tag, bool cleanup)
{
    removeChild(getChildByTag(tag), cleanup);
}

void CCNode::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Goes through the snapshot because each detach shrinks m_children.
    forEachChild([this, cleanup](CCNode* child) { detachChild(child, cleanup); });
}

void CCNode::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void CCNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent != nullptr) {
        m_parent->removeChild(this, cleanup);
    }
}

void CCNode::reorderChild(CCNode* child, int zOrder)
{
    if (child == nullptr || child->m_parent != this) {
        ccEngineLog("CCNode::reorderChild: the node is not a child of this node");
        return;
    }
    // Only the numbers change; the array is reordered by sortAllChildren at the next visit.
    child->m_orderOfArrival = ++g_globalOrderOfArrival;
    child->m_zOrder = zOrder;
}

void CCNode::sortAllChildren()
{
    // The linear check skips the sort when the children are already ordered; arrival numbers are
    // unique, so the comparison is strict and sort stability does not matter.
    if (!isSortedByZOrder()) {
        m_children->sortObjects([](CCObject* first, CCObject* second) {
            return drawsBefore(static_cast<CCNode*>(first), static_cast<CCNode*>(second));
        });
    }
}

bool CCNode::isSortedByZOrder() const
{
    const CCNode* previous = nullptr;
    for (CCObject* object : *m_children) {
        const CCNode* child = static_cast<const CCNode*>(object);
        // Out of order when a later child should draw first, e.g. z-orders [0, -1].
        if (previous != nullptr && drawsBefore(child, previous)) {
            return false;
        }
        previous = child;
    }
    return true;
}

CCNode* CCNode::getChildByTag(int tag) const
{
    // Tags need not be unique; the first match in the current array order wins, and null means
    // none.
    for (CCObject* object : *m_children) {
        CCNode* child = static_cast<CCNode*>(object);
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

template <typename Call>
void CCNode::forEachChild(Call call)
{
    // An empty list allocates no copy.
    if (m_children->empty()) {
        return;
    }
    CCArray* snapshot = CCArray::createWithArray(m_children);
    // Kept alive for the whole loop while the calls run.
    snapshot->retain();
    for (CCObject* object : *snapshot) {
        CCNode* child = static_cast<CCNode*>(object);
        // Skips children removed or moved to another parent by an earlier call.
        if (child->m_parent == this) {
            call(child);
        }
    }
    snapshot->release();
}

// --- ordering and placement --------------------------------------------------------------

void CCNode::setZOrder(int zOrder)
{
    // Setting the current z-order again keeps the node's place among equal siblings.
    if (zOrder == m_zOrder) {
        return;
    }
    // A child goes through reorderChild, which also renews its arrival number.
    if (m_parent != nullptr) {
        m_parent->reorderChild(this, zOrder);
    } else {
        m_zOrder = zOrder;
    }
}

void CCNode::setPosition(const CCPoint& position)
{
    m_position = position;
    setTransformDirty();
}

void CCNode::setAnchorPoint(const CCPoint& anchorPoint)
{
    m_anchorPoint = anchorPoint;
    updateAnchorPointInPoints();
}

void CCNode::ignoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchorPointForPosition = ignore;
    setTransformDirty();
}

void CCNode::setContentSize(const CCSize& contentSize)
{
    m_contentSize = contentSize;
    updateAnchorPointInPoints();
}

void CCNode::updateAnchorPointInPoints()
{
    // Example: content 100x40 with anchor (0.5, 0.5) gives (50, 20); this is why both the anchor
    // and the size setters call it.
    m_anchorPointInPoints = {m_contentSize.width * m_anchorPoint.x,
                               m_contentSize.height * m_anchorPoint.y};
    setTransformDirty();
}

void CCNode::setRotation(float degrees)
{
    m_rotation = degrees;
    setTransformDirty();
}

void CCNode::setScale(float scale)
{
    m_scaleX = scale;
    m_scaleY = scale;
    setTransformDirty();
}

void CCNode::setScaleX(float scaleX)
{
    m_scaleX = scaleX;
    setTransformDirty();
}

void CCNode::setScaleY(float scaleY)
{
    m_scaleY = scaleY;
    setTransformDirty();
}

void CCNode::setAdditionalTransform(const CCAffineTransform& transform)
{
    m_additionalTransform = transform;
    m_useAdditionalTransform = true;
    setTransformDirty();
}

void CCNode::setTransformDirty()
{
    m_transformDirty = true;
    // Both caches, since the inverse is derived from the forward transform.
    m_inverseDirty = true;
}

void CCNode::setUserObject(CCObject* userObject)
{
    assignRetained(m_userObject, userObject);
}

// --- transforms ----------------------------------------------------------------------------

CCAffineTransform CCNode::nodeToParentTransform()
{
    if (m_transformDirty) {
        CCPoint origin = m_position;
        if (m_ignoreAnchorPointForPosition) {
            // Shifting by the anchor cancels its subtraction below, so the position lands on the
            // lower left corner: position (10, 10), anchor (50, 20), no rotation or scale gives tx
            // = 60 - 50 = 10.
            origin = origin + m_anchorPointInPoints;
        }
        // Positive rotations turn clockwise, so the angle enters with its sign flipped.
        const float radians = m_rotation * kRadiansPerDegree;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        // Example: 90 degrees at scale 1 gives a = 0, b = -1, so the x axis maps to (0, -1).
        CCAffineTransform t{cosine * m_scaleX, -sine * m_scaleX, sine * m_scaleY, cosine * m_scaleY, 0, 0};
        // Scaling and rotation happen about the anchor point.
        const CCPoint& anchor = m_anchorPointInPoints;
        // The anchor maps onto the origin: scale 2, anchor (50, 20), position (100, 100) gives tx
        // = 100 - 2 * 50 = 0, so point (50, 20) lands at x 100.
        t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
        if (m_useAdditionalTransform) {
            t = CCAffineTransformConcat(t, m_additionalTransform);
        }
        m_transform = t;
        m_transformDirty = false;
    }
    return m_transform;
}

CCAffineTransform CCNode::parentToNodeTransform()
{
    if (m_inverseDirty) {
        // Inverting through the forward getter first rebuilds that cache when it is stale too.
        m_inverse = CCAffineTransformInvert(nodeToParentTransform());
        m_inverseDirty = false;
    }
    return m_inverse;
}

CCAffineTransform CCNode::nodeToWorldTransform()
{
    CCAffineTransform t = nodeToParentTransform();
    // Composes from the node up to the root; nothing is cached here, so each call costs the depth
    // of the tree.
    for (CCNode* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->getParent()) {
        t = CCAffineTransformConcat(t, ancestor->nodeToParentTransform());
    }
    return t;
}

CCAffineTransform CCNode::worldToNodeTransform()
{
    return CCAffineTransformInvert(nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint)
{
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint)
{
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertToNodeSpaceAR(const CCPoint& worldPoint)
{
    // Subtracting the anchor makes (0, 0) the anchor point rather than the lower left corner.
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint)
{
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

CCRect CCNode::boundingBox()
{
    const CCRect content(0, 0, m_contentSize.width, m_contentSize.height);
    return CCRectApplyAffineTransform(content, nodeToParentTransform());
}

// --- life cycle ----------------------------------------------------------------------------

void CCNode::onEnter()
{
    // Running first, so children added by a child's onEnter enter at once.
    m_running = true;
    // Children already running, such as those entered by addChild during this loop, are not
    // entered twice.
    forEachChild([](CCNode* child) {
        if (!child->m_running) {
            child->onEnter();
        }
    });
    // Callbacks and actions resume only after the subtree has entered.
    resumeSchedulerAndActions();
}

void CCNode::onEnterTransitionDidFinish()
{
    // Forwarded to every present child, running or not.
    forEachChild([](CCNode* child) { child->onEnterTransitionDidFinish(); });
}

void CCNode::onExitTransitionDidStart()
{
    forEachChild([](CCNode* child) { child->onExitTransitionDidStart(); });
}

void CCNode::onExit()
{
    m_running = false;
    // The node is paused before its children exit.
    pauseSchedulerAndActions();
    forEachChild([](CCNode* child) {
        if (child->m_running) {
            child->onExit();
        }
    });
}

void CCNode::cleanup()
{
    // Leaves the parent link and the running state as they are.
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild([](CCNode* child) { child->cleanup(); });
}

// --- drawing -------------------------------------------------------------------------------

void CCNode::setShaderProgram(CCGLProgram* program)
{
    assignRetained(m_shaderProgram, program);
}

void CCNode::visit()
{
    // An invisible node hides its whole subtree and touches no matrix.
    if (!isVisible()) {
        return;
    }
    // The push and pop keep this node's transform from reaching its siblings.
    kmGLPushMatrix();
    transform();
    sortAllChildren();
    // Example: z-orders [-2, -1, 0, 3] visit indexes 0 and 1, return 2, draw the node, then visit
    // 2 and 3.
    const unsigned int firstAboveZero = visitChildren(0, true);
    draw();
    visitChildren(firstAboveZero, false);
    kmGLPopMatrix();
}

unsigned int CCNode::visitChildren(unsigned int index, bool onlyBelowZero)
{
    // The count is read again each time: a visit should not change the tree, but if it
    // does this stays within the array.
    for (; index < m_children->count(); ++index) {
        CCNode* child = static_cast<CCNode*>(m_children->objectAtIndex(index));
        if (onlyBelowZero && child->getZOrder() >= 0) {
            break;
        }
        // Held across the visit so a child removed by its own visit is not freed under it.
        child->retain();
        child->visit();
        child->release();
    }
    return index;
}

void CCNode::transform()
{
    const Matrix4 matrix = affineToMatrix(nodeToParentTransform());
    kmGLMultMatrix(&matrix);
}

// --- scheduling ----------------------------------------------------------------------------

void CCNode::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority)
{
    // Scheduled paused while the node is not running; onEnter resumes it.
    m_scheduler->scheduleUpdateForTarget(this, priority, !m_running);
}

void CCNode::unscheduleUpdate()
{
    m_scheduler->unscheduleUpdateForTarget(this);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    m_scheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_running);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval)
{
    schedule(selector, interval, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector)
{
    schedule(selector, 0.0f, kCCRepeatForever, 0.0f);
}

void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay)
{
    // Repeat 0 means a single call after the delay.
    schedule(selector, 0.0f, 0, delay);
}

void CCNode::unschedule(SEL_SCHEDULE selector)
{
    m_scheduler->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors()
{
    m_scheduler->unscheduleAllForTarget(this);
}

void CCNode::pauseSchedulerAndActions()
{
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
}

void CCNode::resumeSchedulerAndActions()
{
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
}

// --- actions -------------------------------------------------------------------------------

CCAction* CCNode::runAction(CCAction* action)
{
    if (action == nullptr) {
        ccEngineLog("CCNode::runAction: a null action was ignored");
        return nullptr;
    }
    // Added paused when the node is not running, like scheduled callbacks.
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void CCNode::stopAllActions()
{
    m_actionManager->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action)
{
    m_actionManager->removeAction(action);
}

void CCNode::stopActionByTag(int tag)
{
    m_actionManager->removeActionByTag(tag, this);
}

CCAction* CCNode::getActionByTag(int tag)
{
    return m_actionManager->getActionByTag(tag, this);
}

unsigned int CCNode::numberOfRunningActions()
{
    return m_actionManager->numberOfRunningActionsInTarget(this);
}

bool CCNode::isDescendantOf(const CCNode* ancestor) const
{
    // Starts at the parent, so a node is not its own descendant.
    for (const CCNode* parent = getParent(); parent != nullptr; parent = parent->getParent()) {
        if (parent == ancestor) {
            return true;
        }
    }
    return false;
}
