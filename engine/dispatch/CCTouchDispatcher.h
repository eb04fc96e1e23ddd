// CCTouchDispatcher: hands touches to the registered delegates. Targeted delegates go
// first, lower priority numbers first and equal priorities in the order they were
// registered; a swallowing delegate that claims a touch keeps it from the delegates
// after it. Standard delegates get the touches left over.
//
// Delegates added during a dispatch take part from the next one; a delegate removed
// during a dispatch gets no further call, even in the dispatch under way (it may be
// being destroyed).
#pragma once

#include "dispatch/CCTouchDelegate.h"

#include <vector>

class CCTouchDispatcher {
public:
    CCTouchDispatcher() = default;
    CCTouchDispatcher(const CCTouchDispatcher&) = delete;
    CCTouchDispatcher& operator=(const CCTouchDispatcher&) = delete;
    ~CCTouchDispatcher();

    // Adding a delegate that is already registered only updates its priority (and
    // swallowing), keeping it in place among equals.
    void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(CCTouchDelegate* delegate, int priority);
    void removeDelegate(CCTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, CCTouchDelegate* delegate);

    // Entry points for the view, which turns window positions into touches.
    void touchesBegan(const CCTouchList& touches, CCEvent* event);
    void touchesMoved(const CCTouchList& touches, CCEvent* event);
    void touchesEnded(const CCTouchList& touches, CCEvent* event);
    void touchesCancelled(const CCTouchList& touches, CCEvent* event);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };

    struct Handler {
        CCTouchDelegate* delegate;
        int priority;
        bool targeted;
        bool swallows;
        // Registration sequence: breaks priority ties.
        unsigned long long sequence;
        bool removed;
        // Touches this targeted delegate claimed and still follows.
        std::vector<CCTouch*> claimed;
    };

    void addHandler(CCTouchDelegate* delegate, int priority, bool targeted, bool swallows);
    void dispatch(Phase phase, const CCTouchList& touches, CCEvent* event);
    void dispatchTargeted(Handler& handler, Phase phase, CCTouchList& remaining, CCEvent* event);
    void dispatchStandard(Handler& handler, Phase phase, const CCTouchList& touches, CCEvent* event);
    // Merges handlers added during a dispatch and drops removed ones.
    void applyPendingChanges();
    Handler* findHandler(CCTouchDelegate* delegate);
    // Called by a dying delegate.
    void forgetDelegate(CCTouchDelegate* delegate);

    std::vector<Handler> m_handlers;
    std::vector<Handler> m_pendingHandlers;
    unsigned long long m_nextSequence = 0;
    int m_dispatchDepth = 0;

    friend class CCTouchDelegate;
};
