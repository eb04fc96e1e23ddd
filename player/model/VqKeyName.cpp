#include "model/VqKeyName.h"

#include "model/VqMessagePack.h"

#include <mutex>
#include <unordered_map>

namespace {

// Every name text once. Models are made on the loading thread and on the main thread,
// hence the lock; it is taken only when a name is made from text, not when one is copied.
template <class Entry>
class NamePool {
public:
    const Entry* intern(std::string_view text)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_entries.find(text);
        if (found != m_entries.end()) {
            return found->second;
        }
        const Entry* entry = new Entry(text);
        m_entries.emplace(entry->name, entry);
        return entry;
    }

private:
    std::mutex m_mutex;
    // Keys view the entries' own texts.
    std::unordered_map<std::string_view, const Entry*> m_entries;
};

} // namespace

VqKeyName::VqKeyName(std::string_view name)
{
    // Never destroyed: names made or read during static destruction stay valid.
    static auto* pool = new NamePool<Entry>();
    m_entry = pool->intern(name);
}

int VqKeyName::lookUpIndex(const std::string& name)
{
    return VqMessagePack::keyIndex(name);
}

int VqKeyName::lookUpInstalledIndex(const std::string& name)
{
    return VqMessagePack::installedKeyIndex(name);
}

int VqKeyName::lookUpAndCache(std::atomic<std::uint64_t>& cache, int (*lookup)(const std::string&)) const
{
    const std::uint64_t generation = s_keyTableGeneration.load(std::memory_order_relaxed);
    const int index = lookup(m_entry->name);
    cache.store(generation << 32 | static_cast<std::uint32_t>(index), std::memory_order_relaxed);
    return index;
}

void VqKeyName::keyTableChanged()
{
    const std::uint32_t next = s_keyTableGeneration.load() + 1;
    s_keyTableGeneration.store(next == 0 ? 1 : next);
}
