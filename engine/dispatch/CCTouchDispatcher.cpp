/*
 * Keeps handlers in a list sorted by priority, then by registration sequence, plus a pending list
 * for handlers added while a dispatch is running. Each touch phase walks the sorted list twice:
 * first the targeted handlers, each of which may claim and swallow touches from a working copy,
 * then the standard handlers with whatever is left. Changes made during a dispatch only flag
 * entries or append to the pending list; applyPendingChanges, which every changing method calls,
 * compacts, merges and re-sorts once the dispatch depth is back to zero.
 */
#include "dispatch/CCTouchDispatcher.h"

#include "platform/CCEngineLog.h"

#include <algorithm>

CCTouchDelegate::~CCTouchDelegate()
{
    if (m_touchDispatcher != nullptr) {
        m_touchDispatcher->forgetDelegate(this);
    }
}

CCTouchDispatcher::~CCTouchDispatcher()
{
    // Clears each live delegate's back pointer, so a delegate destroyed later does not reach this
    // dispatcher.
    removeAllDelegates();
}

// --- registration ------------------------------------------------------------------------------

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    addHandler(delegate, priority, true, swallowsTouches);
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority)
{
    addHandler(delegate, priority, false, false);
}

void CCTouchDispatcher::addHandler(CCTouchDelegate* delegate, int priority, bool targeted, bool swallows)
{
    if (delegate == nullptr) {
        ccEngineLog("CCTouchDispatcher: a null delegate was ignored");
        return;
    }
    // The handler keeps its sequence, so after the re-sort it stays in place among equal
    // priorities; during a dispatch the new order takes effect only when the dispatch ends.
    if (Handler* existing = findHandler(delegate)) {
        existing->priority = priority;
        existing->targeted = targeted;
        existing->swallows = swallows;
        applyPendingChanges();
        return;
    }
    if (delegate->m_touchDispatcher != nullptr) {
        delegate->m_touchDispatcher->removeDelegate(delegate);
    }
    delegate->m_touchDispatcher = this;
    // New handlers always enter through the pending list, so m_handlers does not grow or
    // reallocate while a dispatch holds a reference into it.
    m_pendingHandlers.push_back({delegate, priority, targeted, swallows, ++m_nextSequence, false, {}});
    applyPendingChanges();
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate)
{
    if (Handler* handler = findHandler(delegate)) {
        handler->removed = true;
        handler->claimed.clear();
        delegate->m_touchDispatcher = nullptr;
        applyPendingChanges();
    }
}

void CCTouchDispatcher::forgetDelegate(CCTouchDelegate* delegate)
{
    removeDelegate(delegate);
}

void CCTouchDispatcher::removeAllDelegates()
{
    for (std::vector<Handler>* list : {&m_handlers, &m_pendingHandlers}) {
        for (Handler& handler : *list) {
            if (!handler.removed) {
                handler.removed = true;
                handler.claimed.clear();
                handler.delegate->m_touchDispatcher = nullptr;
            }
        }
    }
    applyPendingChanges();
}

void CCTouchDispatcher::setPriority(int priority, CCTouchDelegate* delegate)
{
    if (Handler* handler = findHandler(delegate)) {
        handler->priority = priority;
        applyPendingChanges();
    }
}

CCTouchDispatcher::Handler* CCTouchDispatcher::findHandler(CCTouchDelegate* delegate)
{
    for (std::vector<Handler>* list : {&m_handlers, &m_pendingHandlers}) {
        for (Handler& handler : *list) {
            if (handler.delegate == delegate && !handler.removed) {
                return &handler;
            }
        }
    }
    return nullptr;
}

void CCTouchDispatcher::applyPendingChanges()
{
    // During a dispatch the list is only marked and appended to elsewhere, so the
    // handlers being called keep their places.
    if (m_dispatchDepth > 0) {
        return;
    }
    std::erase_if(m_handlers, [](const Handler& handler) { return handler.removed; });
    for (Handler& handler : m_pendingHandlers) {
        if (!handler.removed) {
            m_handlers.push_back(std::move(handler));
        }
    }
    m_pendingHandlers.clear();
    // Sequence numbers are unique, so this comparator is a total order and std::sort cannot swap
    // equals: (priority 0, seq 3), (-1, seq 5), (0, seq 1) sort to seq 5, seq 1, seq 3.
    std::sort(m_handlers.begin(), m_handlers.end(), [](const Handler& a, const Handler& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.sequence < b.sequence;
    });
}

// --- dispatch ----------------------------------------------------------------------------------

void CCTouchDispatcher::touchesBegan(const CCTouchList& touches, CCEvent* event)
{
    dispatch(Phase::Began, touches, event);
}

void CCTouchDispatcher::touchesMoved(const CCTouchList& touches, CCEvent* event)
{
    dispatch(Phase::Moved, touches, event);
}

void CCTouchDispatcher::touchesEnded(const CCTouchList& touches, CCEvent* event)
{
    dispatch(Phase::Ended, touches, event);
}

void CCTouchDispatcher::touchesCancelled(const CCTouchList& touches, CCEvent* event)
{
    dispatch(Phase::Cancelled, touches, event);
}

void CCTouchDispatcher::dispatch(Phase phase, const CCTouchList& touches, CCEvent* event)
{
    if (touches.empty()) {
        return;
    }
    ++m_dispatchDepth;
    // A copy, because swallowing erases from it while the caller's list stays intact.
    CCTouchList remaining = touches;
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        if (m_handlers[i].targeted && !m_handlers[i].removed) {
            dispatchTargeted(m_handlers[i], phase, remaining, event);
        }
    }
    // Every standard handler receives the same leftover list, and none is called once swallowing
    // has left it empty.
    for (size_t i = 0; i < m_handlers.size() && !remaining.empty(); ++i) {
        if (!m_handlers[i].targeted && !m_handlers[i].removed) {
            dispatchStandard(m_handlers[i], phase, remaining, event);
        }
    }
    --m_dispatchDepth;
    applyPendingChanges();
}

void CCTouchDispatcher::dispatchTargeted(Handler& handler, Phase phase, CCTouchList& remaining, CCEvent* event)
{
    // The loop stops as soon as a callback removes this handler, and i advances only when the
    // current touch stays in the list.
    for (size_t i = 0; i < remaining.size() && !handler.removed;) {
        CCTouch* touch = remaining[i];
        bool keeps = false;
        if (phase == Phase::Began) {
            keeps = handler.delegate->ccTouchBegan(touch, event);
            // A handler removed inside its own ccTouchBegan must not record the claim.
            if (keeps && !handler.removed) {
                handler.claimed.push_back(touch);
            }
        } else {
            const auto claim = std::find(handler.claimed.begin(), handler.claimed.end(), touch);
            keeps = claim != handler.claimed.end();
            // Ended and Cancelled end the claim, so the touch is no longer followed afterwards.
            if (keeps && (phase == Phase::Ended || phase == Phase::Cancelled)) {
                handler.claimed.erase(claim);
            }
            if (keeps && phase == Phase::Moved) {
                handler.delegate->ccTouchMoved(touch, event);
            } else if (keeps && phase == Phase::Ended) {
                handler.delegate->ccTouchEnded(touch, event);
            } else if (keeps) {
                handler.delegate->ccTouchCancelled(touch, event);
            }
        }
        // Example: touches A and B, a swallowing handler claims only A; A is erased, i stays 0 and
        // now indexes B, and later handlers see only B.
        if (keeps && handler.swallows) {
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void CCTouchDispatcher::dispatchStandard(Handler& handler, Phase phase, const CCTouchList& touches, CCEvent* event)
{
    switch (phase) {
    case Phase::Began:
        handler.delegate->ccTouchesBegan(touches, event);
        break;
    case Phase::Moved:
        handler.delegate->ccTouchesMoved(touches, event);
        break;
    case Phase::Ended:
        handler.delegate->ccTouchesEnded(touches, event);
        break;
    case Phase::Cancelled:
        handler.delegate->ccTouchesCancelled(touches, event);
        break;
    }
}
