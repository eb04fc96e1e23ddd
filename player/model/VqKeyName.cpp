#include "model/VqKeyName.h"

#include "model/VqMessagePack.h"

int VqKeyName::index() const
{
    return cachedLookup(m_cached, &VqMessagePack::keyIndex, m_name);
}

int VqKeyName::installedIndex() const
{
    return cachedLookup(m_cachedInstalled, &VqMessagePack::installedKeyIndex, m_name);
}

int VqKeyName::cachedLookup(std::atomic<std::uint64_t>& cache, int (*lookup)(const std::string&),
                            const std::string& name)
{
    const std::uint64_t generation = VqMessagePack::keyTableGeneration();
    const std::uint64_t cached = cache.load(std::memory_order_relaxed);
    if (cached >> 32 == generation) {
        return static_cast<int>(static_cast<std::uint32_t>(cached));
    }
    const int index = lookup(name);
    cache.store(generation << 32 | static_cast<std::uint32_t>(index), std::memory_order_relaxed);
    return index;
}
