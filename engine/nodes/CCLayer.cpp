/*
 * Keeps a layer's touch, keypad and accelerometer switches and registers the layer with the
 * director's dispatchers only between onEnter and onExit. Each setter stores its switch and
 * reaches a dispatcher only while the layer runs, so onEnter and onExit later act on the stored
 * switches. Changing the touch mode or priority re-registers a registered layer so the dispatcher
 * sees the new values.
 */
#include "nodes/CCLayer.h"

#include "director/CCDirector.h"
#include "dispatch/CCAccelerometer.h"
#include "dispatch/CCKeypadDispatcher.h"
#include "dispatch/CCTouchDispatcher.h"

CCLayer::CCLayer()
{
    // The position places the lower left corner, while rotation and scale still turn about the
    // centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCLayer* CCLayer::create()
{
    return ccCreateAutoreleased<CCLayer>();
}

bool CCLayer::init()
{
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

void CCLayer::onEnter()
{
    if (m_touchEnabled) {
        registerWithTouchDispatcher();
    }
    CCNode::onEnter();
    if (m_keypadEnabled) {
        registerKeypad(true);
    }
    if (m_accelerometerEnabled) {
        registerAccelerometer(true);
    }
}

void CCLayer::onExit()
{
    if (m_touchEnabled) {
        unregisterTouches();
    }
    if (m_keypadEnabled) {
        registerKeypad(false);
    }
    if (m_accelerometerEnabled) {
        registerAccelerometer(false);
    }
    // The base exit runs after all unregistering, so the children exit last.
    CCNode::onExit();
}

void CCLayer::registerWithTouchDispatcher()
{
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (m_touchMode == kCCTouchesAllAtOnce) {
        dispatcher->addStandardDelegate(this, m_touchPriority);
    } else {
        dispatcher->addTargetedDelegate(this, m_touchPriority, true);
    }
}

void CCLayer::unregisterTouches()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CCLayer::reregisterTouches()
{
    // A layer that is not registered has nothing to refresh; onEnter will register it with the
    // stored mode and priority.
    if (m_touchEnabled && isRunning()) {
        unregisterTouches();
        registerWithTouchDispatcher();
    }
}

void CCLayer::setTouchEnabled(bool enabled)
{
    // Repeating the current value returns early, so the layer is never added twice to the
    // dispatcher.
    if (enabled == m_touchEnabled) {
        return;
    }
    m_touchEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouches();
    }
}

void CCLayer::setTouchMode(ccTouchesMode mode)
{
    if (mode != m_touchMode) {
        m_touchMode = mode;
        reregisterTouches();
    }
}

void CCLayer::setTouchPriority(int priority)
{
    if (priority != m_touchPriority) {
        m_touchPriority = priority;
        reregisterTouches();
    }
}

void CCLayer::setKeypadEnabled(bool enabled)
{
    if (enabled != m_keypadEnabled) {
        m_keypadEnabled = enabled;
        if (isRunning()) {
            registerKeypad(enabled);
        }
    }
}

void CCLayer::setAccelerometerEnabled(bool enabled)
{
    if (enabled != m_accelerometerEnabled) {
        m_accelerometerEnabled = enabled;
        if (isRunning()) {
            registerAccelerometer(enabled);
        }
    }
}

void CCLayer::registerKeypad(bool enabled)
{
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    if (enabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

void CCLayer::registerAccelerometer(bool enabled)
{
    CCAccelerometer* accelerometer = CCDirector::sharedDirector()->getAccelerometer();
    if (enabled) {
        accelerometer->setDelegate(this);
    } else if (accelerometer->getDelegate() == this) {
        accelerometer->setDelegate(nullptr);
    }
}
