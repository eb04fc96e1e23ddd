// VqKeyName: a key name ("value", "Linear Velocity") that remembers its key index until
// the key table changes, so the thousands of lookups of a load hash each name once.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

class VqKeyName {
public:
    VqKeyName(std::string name) : m_name(std::move(name)) {}
    VqKeyName(const char* name) : m_name(name) {}
    VqKeyName(const VqKeyName& other) : m_name(other.m_name) {}
    VqKeyName& operator=(const VqKeyName& other)
    {
        m_name = other.m_name;
        m_cached.store(0, std::memory_order_relaxed);
        m_cachedInstalled.store(0, std::memory_order_relaxed);
        return *this;
    }

    const std::string& name() const { return m_name; }
    operator const std::string&() const { return m_name; }
    // VqMessagePack::keyIndex of the name (readers).
    int index() const;
    // The installed index, or -1 (writers: no reserved fall-backs).
    int installedIndex() const;

private:
    static int cachedLookup(std::atomic<std::uint64_t>& cache, int (*lookup)(const std::string&),
                            const std::string& name);

    std::string m_name;
    // Key table generation (high half, 0 for none) and the index found in it. Loader
    // and main thread may both read a shared name, hence atomic.
    mutable std::atomic<std::uint64_t> m_cached{0};
    mutable std::atomic<std::uint64_t> m_cachedInstalled{0};
};
