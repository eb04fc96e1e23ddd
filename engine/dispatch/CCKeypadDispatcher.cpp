/*
 * Keeps a list of keypad delegates, each with a removed flag, and calls them in registration order
 * through one template loop per event kind. Delegate and dispatcher point at each other: the
 * delegate's back pointer lets its destructor unregister it, and the dispatcher's destructor
 * clears those pointers. Removal during a dispatch only marks the entry; the list is compacted
 * once no dispatch is running.
 */
#include "dispatch/CCKeypadDispatcher.h"

#include "platform/CCEngineLog.h"

#include <algorithm>

CCKeypadDelegate::~CCKeypadDelegate()
{
    if (m_keypadDispatcher != nullptr) {
        m_keypadDispatcher->forgetDelegate(this);
    }
}

CCKeypadDispatcher::~CCKeypadDispatcher()
{
    for (Entry& entry : m_entries) {
        if (!entry.removed) {
            // Cleared so that a delegate outliving the dispatcher does not call forgetDelegate on
            // it from its own destructor.
            entry.delegate->m_keypadDispatcher = nullptr;
        }
    }
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate)
{
    if (delegate == nullptr) {
        ccEngineLog("CCKeypadDispatcher: a null delegate was ignored");
        return;
    }
    if (delegate->m_keypadDispatcher == this) {
        return;
    }
    // A delegate belongs to at most one dispatcher, so it leaves the old one first.
    if (delegate->m_keypadDispatcher != nullptr) {
        delegate->m_keypadDispatcher->removeDelegate(delegate);
    }
    delegate->m_keypadDispatcher = this;
    m_entries.push_back({delegate, false});
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate)
{
    for (Entry& entry : m_entries) {
        if (entry.delegate == delegate && !entry.removed) {
            entry.removed = true;
            delegate->m_keypadDispatcher = nullptr;
        }
    }
    purgeRemoved();
}

void CCKeypadDispatcher::forgetDelegate(CCKeypadDelegate* delegate)
{
    removeDelegate(delegate);
}

void CCKeypadDispatcher::purgeRemoved()
{
    // Erasing mid-dispatch would shift the indices dispatch is walking; nested dispatches raise
    // the depth too, so only the outermost one purges.
    if (m_dispatchDepth == 0) {
        std::erase_if(m_entries, [](const Entry& entry) { return entry.removed; });
    }
}

template <typename Call>
bool CCKeypadDispatcher::dispatch(Call call)
{
    ++m_dispatchDepth;
    // Delegates added by a callback sit beyond `count` and wait for the next event.
    const size_t count = m_entries.size();
    bool delivered = false;
    for (size_t i = 0; i < count; ++i) {
        if (!m_entries[i].removed) {
            call(m_entries[i].delegate);
            delivered = true;
        }
    }
    --m_dispatchDepth;
    purgeRemoved();
    return delivered;
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType message)
{
    switch (message) {
    case kTypeBackClicked:
        return dispatch([](CCKeypadDelegate* delegate) { delegate->keyBackClicked(); });
    case kTypeMenuClicked:
        return dispatch([](CCKeypadDelegate* delegate) { delegate->keyMenuClicked(); });
    }
    ccEngineLog("CCKeypadDispatcher: unknown keypad message %d ignored", static_cast<int>(message));
    return false;
}

bool CCKeypadDispatcher::dispatchKeyDown(int keyCode)
{
    return dispatch([keyCode](CCKeypadDelegate* delegate) { delegate->keyDown(keyCode); });
}

bool CCKeypadDispatcher::dispatchKeyUp(int keyCode)
{
    return dispatch([keyCode](CCKeypadDelegate* delegate) { delegate->keyUp(keyCode); });
}
