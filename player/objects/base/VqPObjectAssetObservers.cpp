// Observers of an asset object's removal and of the contacts it begins.
#include "objects/base/VqPObjectAsset.h"

#include <algorithm>
#include <vector>

void VqPObjectAsset::addObserver(int kind, CCObject* receiver, VqAssetEventHandler callback)
{
    m_observers.push_back({m_nextObserverSerial++, kind, receiver, callback});
}

void VqPObjectAsset::removeObserver(CCObject* receiver)
{
    const auto found = std::find_if(m_observers.begin(), m_observers.end(),
                                    [receiver](const Observer& observer) { return observer.receiver == receiver; });
    if (found != m_observers.end()) {
        m_observers.erase(found);
    }
}

void VqPObjectAsset::notifyObservers(int kind, VqPObject* other)
{
    // Callbacks may remove observers, their own or others': each due entry is looked up
    // again before it is called, so a removed one is skipped and none is read freed.
    std::vector<unsigned> due;
    for (const Observer& observer : m_observers) {
        if (observer.kind == kind) {
            due.push_back(observer.serial);
        }
    }
    for (unsigned serial : due) {
        const auto entry = std::find_if(m_observers.begin(), m_observers.end(),
                                        [serial](const Observer& observer) { return observer.serial == serial; });
        if (entry != m_observers.end() && entry->receiver != nullptr && entry->callback != nullptr) {
            CCObject* receiver = entry->receiver;
            const VqAssetEventHandler callback = entry->callback;
            (receiver->*callback)(this, other);
        }
    }
}
