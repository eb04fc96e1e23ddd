// Touch delegates. A targeted delegate gets one touch at a time and claims it by
// answering true to ccTouchBegan; only a claimed touch brings it the later events. A
// standard delegate gets every touch that no swallowing targeted delegate claimed.
// A delegate removes itself from the dispatcher when it is destroyed.
#pragma once

#include <vector>

class CCEvent;
class CCTouch;
class CCTouchDispatcher;

typedef std::vector<CCTouch*> CCTouchList;

class CCTouchDelegate {
public:
    CCTouchDelegate() = default;
    CCTouchDelegate(const CCTouchDelegate&) = delete;
    CCTouchDelegate& operator=(const CCTouchDelegate&) = delete;
    virtual ~CCTouchDelegate();

    // Targeted events; by default nothing is claimed.
    virtual bool ccTouchBegan(CCTouch*, CCEvent*) { return false; }
    virtual void ccTouchMoved(CCTouch*, CCEvent*) {}
    virtual void ccTouchEnded(CCTouch*, CCEvent*) {}
    virtual void ccTouchCancelled(CCTouch*, CCEvent*) {}

    // Standard events.
    virtual void ccTouchesBegan(const CCTouchList&, CCEvent*) {}
    virtual void ccTouchesMoved(const CCTouchList&, CCEvent*) {}
    virtual void ccTouchesEnded(const CCTouchList&, CCEvent*) {}
    virtual void ccTouchesCancelled(const CCTouchList&, CCEvent*) {}

private:
    // The dispatcher holding this delegate, told when the delegate dies.
    CCTouchDispatcher* m_touchDispatcher = nullptr;
    friend class CCTouchDispatcher;
};

// The names the game code gives the two kinds; both are plain touch delegates.
typedef CCTouchDelegate CCTargetedTouchDelegate;
typedef CCTouchDelegate CCStandardTouchDelegate;
