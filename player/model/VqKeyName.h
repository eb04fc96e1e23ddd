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
    VqKeyName(std::string_view name);
    VqKeyName(const std::string& name) : VqKeyName(std::string_view(name)) {}
    VqKeyName(const char* name) : VqKeyName(std::string_view(name)) {}

    const std::string& name() const { return m_entry->name; }
    operator const std::string&() const { return m_entry->name; }
    // VqMessagePack::keyIndex of the name (readers).
    int index() const;
    // The installed index, or -1 (writers: no reserved fall-backs).
    int installedIndex() const;

private:
    struct Entry {
        explicit Entry(std::string_view text) : name(text) {}
        const std::string name;
        // Key table generation (high half, 0 for none) and the index found in it. Loader
        // and main thread may both read a shared name, hence atomic.
        mutable std::atomic<std::uint64_t> cached{0};
        mutable std::atomic<std::uint64_t> cachedInstalled{0};
    };

    static int cachedLookup(std::atomic<std::uint64_t>& cache, int (*lookup)(const std::string&),
                            const std::string& name);

    const Entry* m_entry;
};
