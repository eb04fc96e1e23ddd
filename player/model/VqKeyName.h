// VqKeyName: a key name ("value", "Linear Velocity") that remembers its key index until
// the key table changes. Names are interned: every VqKeyName of one text shares one entry
// holding the text and the indices found for it, so the attributes of thousands of models
// of one class look their names up once per key table, not once per model, and copying a
// name (every attribute a class makes, every clone) copies a pointer. Entries live as long
// as the program: the names are the catalogue's fixed vocabulary and the key list's.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

class VqKeyName {
public:
    // Explicit: making a name takes the name pool's lock, so text never turns into a
    // name unseen where a name made once is expected.
    explicit VqKeyName(std::string_view name);
    explicit VqKeyName(const std::string& name) : VqKeyName(std::string_view(name)) {}
    explicit VqKeyName(const char* name) : VqKeyName(std::string_view(name)) {}

    const std::string& name() const { return m_entry->name; }
    operator const std::string&() const { return m_entry->name; }
    // VqMessagePack::keyIndex of the name (readers).
    int index() const { return cachedIndex(m_entry->cached, &lookUpIndex); }
    // The installed index, or -1 (writers: no reserved fall-backs).
    int installedIndex() const { return cachedIndex(m_entry->cachedInstalled, &lookUpInstalledIndex); }

    // The key table tells the names whenever its keys change: every cached index is
    // stale from then on.
    static void keyTableChanged();

private:
    struct Entry {
        explicit Entry(std::string_view text) : name(text) {}
        const std::string name;
        // Key table generation (high half, 0 for none) and the index found in it. Loader
        // and main thread may both read a shared name, hence atomic.
        mutable std::atomic<std::uint64_t> cached{0};
        mutable std::atomic<std::uint64_t> cachedInstalled{0};
    };

    // Every model read asks for several indices per attribute, so the cached answer is
    // inline and only a stale one makes a call.
    int cachedIndex(std::atomic<std::uint64_t>& cache, int (*lookup)(const std::string&)) const
    {
        const std::uint64_t cached = cache.load(std::memory_order_relaxed);
        if (cached >> 32 == s_keyTableGeneration.load(std::memory_order_relaxed)) {
            return static_cast<int>(static_cast<std::uint32_t>(cached));
        }
        return lookUpAndCache(cache, lookup);
    }
    int lookUpAndCache(std::atomic<std::uint64_t>& cache, int (*lookup)(const std::string&)) const;
    static int lookUpIndex(const std::string& name);
    static int lookUpInstalledIndex(const std::string& name);

    // Never 0, so that an empty cache is always stale.
    static inline std::atomic<std::uint32_t> s_keyTableGeneration{1};

    const Entry* m_entry;
};
