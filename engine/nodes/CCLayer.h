// CCLayer: a window-sized node that can take touches, keypad keys and accelerometer
// readings. The switches may be set at any time; the layer is registered with the
// director's dispatchers only while it is running.
#pragma once

#include "dispatch/CCAccelerometerDelegate.h"
#include "dispatch/CCKeypadDelegate.h"
#include "dispatch/CCTouchDelegate.h"
#include "nodes/CCNode.h"

enum ccTouchesMode {
    kCCTouchesAllAtOnce = 0,
    kCCTouchesOneByOne = 1,
};

class CCLayer : public CCNode,
                public CCTouchDelegate,
                public CCAccelerometerDelegate,
                public CCKeypadDelegate {
public:
    CCLayer();
    static CCLayer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Registers the layer with the touch dispatcher: all-at-once mode as a standard
    // delegate, one-by-one mode as a targeted delegate that swallows claimed touches.
    virtual void registerWithTouchDispatcher();

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setTouchMode(ccTouchesMode mode);
    ccTouchesMode getTouchMode() const { return m_touchMode; }
    // Lower numbers get touches first.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    virtual void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return m_accelerometerEnabled; }

    // Readings are ignored unless a subclass wants them.
    void didAccelerate(CCAcceleration*) override {}

private:
    void unregisterTouches();
    void reregisterTouches();
    void registerKeypad(bool enabled);
    void registerAccelerometer(bool enabled);

    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    bool m_accelerometerEnabled = false;
    ccTouchesMode m_touchMode = kCCTouchesAllAtOnce;
    int m_touchPriority = 0;
};
