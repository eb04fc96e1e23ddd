#include "nodes/CCLayer.h"

#include "director/CCDirector.h"
#include "dispatch/CCAccelerometer.h"
#include "dispatch/CCKeypadDispatcher.h"
#include "dispatch/CCTouchDispatcher.h"

CCLayer::CCLayer()
{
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
    if (m_bTouchEnabled) {
        registerWithTouchDispatcher();
    }
    CCNode::onEnter();
    if (m_bKeypadEnabled) {
        registerKeypad(true);
    }
    if (m_bAccelerometerEnabled) {
        registerAccelerometer(true);
    }
}

void CCLayer::onExit()
{
    if (m_bTouchEnabled) {
        unregisterTouches();
    }
    if (m_bKeypadEnabled) {
        registerKeypad(false);
    }
    if (m_bAccelerometerEnabled) {
        registerAccelerometer(false);
    }
    CCNode::onExit();
}

void CCLayer::registerWithTouchDispatcher()
{
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (m_eTouchMode == kCCTouchesAllAtOnce) {
        dispatcher->addStandardDelegate(this, m_nTouchPriority);
    } else {
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
    }
}

void CCLayer::unregisterTouches()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CCLayer::reregisterTouches()
{
    if (m_bTouchEnabled && isRunning()) {
        unregisterTouches();
        registerWithTouchDispatcher();
    }
}

void CCLayer::setTouchEnabled(bool enabled)
{
    if (enabled == m_bTouchEnabled) {
        return;
    }
    m_bTouchEnabled = enabled;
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
    if (mode != m_eTouchMode) {
        m_eTouchMode = mode;
        reregisterTouches();
    }
}

void CCLayer::setTouchPriority(int priority)
{
    if (priority != m_nTouchPriority) {
        m_nTouchPriority = priority;
        reregisterTouches();
    }
}

void CCLayer::setKeypadEnabled(bool enabled)
{
    if (enabled != m_bKeypadEnabled) {
        m_bKeypadEnabled = enabled;
        if (isRunning()) {
            registerKeypad(enabled);
        }
    }
}

void CCLayer::setAccelerometerEnabled(bool enabled)
{
    if (enabled != m_bAccelerometerEnabled) {
        m_bAccelerometerEnabled = enabled;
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
