/*
 * Process-wide holder of one callback; invoke does nothing while none is stored.
 */
#include "catalogue/VqCallbackHolder.h"

VqCallbackHolder& VqCallbackHolder::shared()
{
    static VqCallbackHolder holder;
    return holder;
}

void VqCallbackHolder::invoke(const char* argument) const
{
    if (m_callback) {
        m_callback(argument);
    }
}
