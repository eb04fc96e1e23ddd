#include "nodes/CCNode.h"

#include "actions/CCAction.h"
#include "actions/CCActionManager.h"
#include "base/kmGL.h"
#include "director/CCDirector.h"
#include "dispatch/CCTouch.h"
#include "gl/CCGLProgram.h"
#include "platform/CCEngineLog.h"

#include <cmath>

namespace {
unsigned int g_globalOrderOfArrival = 0;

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

CCNode::CCNode() : m_pChildren(new CCArray())
{
    CCDirector* director = CCDirector::sharedDirector();
    m_pScheduler = director->getScheduler();
    m_pScheduler->retain();
    m_pActionManager = director->getActionManager();
    m_pActionManager->retain();
}

CCNode::~CCNode()
{
    m_pScheduler->unscheduleAllForTarget(this);
    m_pScheduler->release();
    m_pActionManager->forgetTarget(this);
    m_pActionManager->release();
    for (CCObject* object : *m_pChildren) {
        static_cast<CCNode*>(object)->setParent(nullptr);
    }
    m_pChildren->release();
    CC_SAFE_RELEASE(m_pUserObject);
    CC_SAFE_RELEASE(m_pShaderProgram);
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
    addChild(child, child ? child->m_nZOrder : 0);
}

void CCNode::addChild(CCNode* child, int zOrder)
{
    addChild(child, zOrder, child ? child->m_nTag : kCCNodeTagInvalid);
}

void CCNode::addChild(CCNode* child, int zOrder, int tag)
{
    if (!canAdopt(child)) {
        return;
    }
    child->m_uOrderOfArrival = ++g_globalOrderOfArrival;
    child->m_nZOrder = zOrder;
    m_pChildren->addObject(child);
    child->setTag(tag);
    child->setParent(this);
    if (m_bRunning && !child->m_bRunning) {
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
    if (child->m_pParent != nullptr) {
        ccEngineLog("CCNode::addChild: the child already has a parent; remove it from there first");
        return false;
    }
    for (const CCNode* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_pParent) {
        if (ancestor == child) {
            ccEngineLog("CCNode::addChild: a node cannot be added below itself");
            return false;
        }
    }
    return true;
}

void CCNode::removeChild(CCNode* child, bool cleanup)
{
    if (child != nullptr && m_pChildren->containsObject(child)) {
        detachChild(child, cleanup);
    }
}

void CCNode::detachChild(CCNode* child, bool cleanup)
{
    // The child's exit code may remove it again or drop other references to it.
    child->retain();
    if (child->m_bRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    if (child->m_pParent == this) {
        child->setParent(nullptr);
        m_pChildren->removeObject(child);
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
    forEachChild([this, cleanup](CCNode* child) { detachChild(child, cleanup); });
}

void CCNode::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void CCNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_pParent != nullptr) {
        m_pParent->removeChild(this, cleanup);
    }
}

void CCNode::reorderChild(CCNode* child, int zOrder)
{
    if (child == nullptr || child->m_pParent != this) {
        ccEngineLog("CCNode::reorderChild: the node is not a child of this node");
        return;
    }
    child->m_uOrderOfArrival = ++g_globalOrderOfArrival;
    child->m_nZOrder = zOrder;
}

void CCNode::sortAllChildren()
{
    if (!isSortedByZOrder()) {
        m_pChildren->sortObjects([](CCObject* first, CCObject* second) {
            return drawsBefore(static_cast<CCNode*>(first), static_cast<CCNode*>(second));
        });
    }
}

bool CCNode::isSortedByZOrder() const
{
    const CCNode* previous = nullptr;
    for (CCObject* object : *m_pChildren) {
        const CCNode* child = static_cast<const CCNode*>(object);
        if (previous != nullptr && drawsBefore(child, previous)) {
            return false;
        }
        previous = child;
    }
    return true;
}

CCNode* CCNode::getChildByTag(int tag) const
{
    for (CCObject* object : *m_pChildren) {
        CCNode* child = static_cast<CCNode*>(object);
        if (child->m_nTag == tag) {
            return child;
        }
    }
    return nullptr;
}

template <typename Call>
void CCNode::forEachChild(Call call)
{
    if (m_pChildren->empty()) {
        return;
    }
    CCArray* snapshot = CCArray::createWithArray(m_pChildren);
    snapshot->retain();
    for (CCObject* object : *snapshot) {
        CCNode* child = static_cast<CCNode*>(object);
        if (child->m_pParent == this) {
            call(child);
        }
    }
    snapshot->release();
}

// --- ordering and placement --------------------------------------------------------------

void CCNode::setZOrder(int zOrder)
{
    if (zOrder == m_nZOrder) {
        return;
    }
    if (m_pParent != nullptr) {
        m_pParent->reorderChild(this, zOrder);
    } else {
        m_nZOrder = zOrder;
    }
}

void CCNode::setPosition(const CCPoint& position)
{
    m_obPosition = position;
    setTransformDirty();
}

void CCNode::setAnchorPoint(const CCPoint& anchorPoint)
{
    m_obAnchorPoint = anchorPoint;
    updateAnchorPointInPoints();
}

void CCNode::ignoreAnchorPointForPosition(bool ignore)
{
    m_bIgnoreAnchorPointForPosition = ignore;
    setTransformDirty();
}

void CCNode::setContentSize(const CCSize& contentSize)
{
    m_obContentSize = contentSize;
    updateAnchorPointInPoints();
}

void CCNode::updateAnchorPointInPoints()
{
    m_obAnchorPointInPoints = {m_obContentSize.width * m_obAnchorPoint.x,
                               m_obContentSize.height * m_obAnchorPoint.y};
    setTransformDirty();
}

void CCNode::setRotation(float degrees)
{
    m_fRotation = degrees;
    setTransformDirty();
}

void CCNode::setScale(float scale)
{
    m_fScaleX = scale;
    m_fScaleY = scale;
    setTransformDirty();
}

void CCNode::setScaleX(float scaleX)
{
    m_fScaleX = scaleX;
    setTransformDirty();
}

void CCNode::setScaleY(float scaleY)
{
    m_fScaleY = scaleY;
    setTransformDirty();
}

void CCNode::setAdditionalTransform(const CCAffineTransform& transform)
{
    m_sAdditionalTransform = transform;
    m_bUseAdditionalTransform = true;
    setTransformDirty();
}

void CCNode::setTransformDirty()
{
    m_bTransformDirty = true;
    m_bInverseDirty = true;
}

void CCNode::setUserObject(CCObject* userObject)
{
    CC_SAFE_RETAIN(userObject);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = userObject;
}

// --- transforms ----------------------------------------------------------------------------

CCAffineTransform CCNode::nodeToParentTransform()
{
    if (m_bTransformDirty) {
        CCPoint origin = m_obPosition;
        if (m_bIgnoreAnchorPointForPosition) {
            origin = origin + m_obAnchorPointInPoints;
        }
        // Positive rotations turn clockwise, so the angle enters with its sign flipped.
        const float radians = m_fRotation * static_cast<float>(M_PI) / 180.0f;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        CCAffineTransform t{cosine * m_fScaleX, -sine * m_fScaleX, sine * m_fScaleY, cosine * m_fScaleY, 0, 0};
        // Scaling and rotation happen about the anchor point.
        const CCPoint& anchor = m_obAnchorPointInPoints;
        t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
        if (m_bUseAdditionalTransform) {
            t = CCAffineTransformConcat(t, m_sAdditionalTransform);
        }
        m_sTransform = t;
        m_bTransformDirty = false;
    }
    return m_sTransform;
}

CCAffineTransform CCNode::parentToNodeTransform()
{
    if (m_bInverseDirty) {
        m_sInverse = CCAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

CCAffineTransform CCNode::nodeToWorldTransform()
{
    CCAffineTransform t = nodeToParentTransform();
    for (CCNode* ancestor = m_pParent; ancestor != nullptr; ancestor = ancestor->getParent()) {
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
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

CCPoint CCNode::convertToWorldSpaceAR(const CCPoint& nodePoint)
{
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

CCRect CCNode::boundingBox()
{
    const CCRect content(0, 0, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(content, nodeToParentTransform());
}

// --- life cycle ----------------------------------------------------------------------------

void CCNode::onEnter()
{
    // Running first, so children added by a child's onEnter enter at once.
    m_bRunning = true;
    forEachChild([](CCNode* child) {
        if (!child->m_bRunning) {
            child->onEnter();
        }
    });
    resumeSchedulerAndActions();
}

void CCNode::onEnterTransitionDidFinish()
{
    forEachChild([](CCNode* child) { child->onEnterTransitionDidFinish(); });
}

void CCNode::onExitTransitionDidStart()
{
    forEachChild([](CCNode* child) { child->onExitTransitionDidStart(); });
}

void CCNode::onExit()
{
    m_bRunning = false;
    pauseSchedulerAndActions();
    forEachChild([](CCNode* child) {
        if (child->m_bRunning) {
            child->onExit();
        }
    });
}

void CCNode::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild([](CCNode* child) { child->cleanup(); });
}

// --- drawing -------------------------------------------------------------------------------

void CCNode::setShaderProgram(CCGLProgram* program)
{
    CC_SAFE_RETAIN(program);
    CC_SAFE_RELEASE(m_pShaderProgram);
    m_pShaderProgram = program;
}

void CCNode::visit()
{
    if (!isVisible()) {
        return;
    }
    kmGLPushMatrix();
    transform();
    sortAllChildren();
    const unsigned int firstAboveZero = visitChildren(0, true);
    draw();
    visitChildren(firstAboveZero, false);
    kmGLPopMatrix();
}

unsigned int CCNode::visitChildren(unsigned int index, bool onlyBelowZero)
{
    // The count is read again each time: a visit should not change the tree, but if it
    // does this stays within the array.
    for (; index < m_pChildren->count(); ++index) {
        CCNode* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(index));
        if (onlyBelowZero && child->getZOrder() >= 0) {
            break;
        }
        child->retain();
        child->visit();
        child->release();
    }
    return index;
}

void CCNode::transform()
{
    kmMat4 matrix;
    CGAffineToGL(nodeToParentTransform(), &matrix);
    kmGLMultMatrix(&matrix);
}

// --- scheduling ----------------------------------------------------------------------------

void CCNode::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void CCNode::scheduleUpdateWithPriority(int priority)
{
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate()
{
    m_pScheduler->unscheduleUpdateForTarget(this);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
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
    schedule(selector, 0.0f, 0, delay);
}

void CCNode::unschedule(SEL_SCHEDULE selector)
{
    m_pScheduler->unscheduleSelector(selector, this);
}

void CCNode::unscheduleAllSelectors()
{
    m_pScheduler->unscheduleAllForTarget(this);
}

void CCNode::pauseSchedulerAndActions()
{
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
}

void CCNode::resumeSchedulerAndActions()
{
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
}

// --- actions -------------------------------------------------------------------------------

CCAction* CCNode::runAction(CCAction* action)
{
    if (action == nullptr) {
        ccEngineLog("CCNode::runAction: a null action was ignored");
        return nullptr;
    }
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions()
{
    m_pActionManager->removeAllActionsFromTarget(this);
}

void CCNode::stopAction(CCAction* action)
{
    m_pActionManager->removeAction(action);
}

void CCNode::stopActionByTag(int tag)
{
    m_pActionManager->removeActionByTag(tag, this);
}

CCAction* CCNode::getActionByTag(int tag)
{
    return m_pActionManager->getActionByTag(tag, this);
}

unsigned int CCNode::numberOfRunningActions()
{
    return m_pActionManager->numberOfRunningActionsInTarget(this);
}
