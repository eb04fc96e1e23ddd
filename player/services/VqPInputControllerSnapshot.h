// VqPInputControllerSnapshot: a copy of a list of engine objects that the input
// controller walks while callbacks change the live list. Each entry stays retained for
// the walk, so an entry that a callback removes (and would thereby free) can still be
// compared and skipped.
#pragma once

#include <vector>

template <class T>
class VqPInputControllerSnapshot {
public:
    explicit VqPInputControllerSnapshot(std::vector<T*> entries) : m_entries(std::move(entries))
    {
        for (T* entry : m_entries) {
            entry->retain();
        }
    }
    ~VqPInputControllerSnapshot()
    {
        for (T* entry : m_entries) {
            entry->release();
        }
    }
    VqPInputControllerSnapshot(const VqPInputControllerSnapshot&) = delete;
    VqPInputControllerSnapshot& operator=(const VqPInputControllerSnapshot&) = delete;

    typename std::vector<T*>::const_iterator begin() const { return m_entries.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<T*> m_entries;
};
