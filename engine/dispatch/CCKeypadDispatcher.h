// CCKeypadDispatcher: hands keypad events to every registered delegate in the order of
// registration. Delegates added during a dispatch take part from the next one; a
// delegate removed during a dispatch gets no further call.
#pragma once

#include "dispatch/CCKeypadDelegate.h"

#include <vector>

enum ccKeypadMSGType {
    kTypeBackClicked = 1,
    kTypeMenuClicked,
};

class CCKeypadDispatcher {
public:
    CCKeypadDispatcher() = default;
    CCKeypadDispatcher(const CCKeypadDispatcher&) = delete;
    CCKeypadDispatcher& operator=(const CCKeypadDispatcher&) = delete;
    ~CCKeypadDispatcher();

    // Adding a registered delegate again changes nothing.
    void addDelegate(CCKeypadDelegate* delegate);
    void removeDelegate(CCKeypadDelegate* delegate);

    // True when some delegate received the event.
    bool dispatchKeypadMSG(ccKeypadMSGType message);
    bool dispatchKeyDown(int keyCode);
    bool dispatchKeyUp(int keyCode);

private:
    struct Entry {
        CCKeypadDelegate* delegate;
        bool removed;
    };

    template <typename Call>
    bool dispatch(Call call);
    void forgetDelegate(CCKeypadDelegate* delegate);
    void purgeRemoved();

    std::vector<Entry> m_entries;
    int m_dispatchDepth = 0;

    friend class CCKeypadDelegate;
};
