/*
 * Derives and keeps WinZip AES keys for each entry index, shared between the reader's thread and
 * worker threads under one mutex. prefetch adds a queued slot and starts the workers on first use.
 * Workers pop indexes in order and derive any slot still queued. keys derives a queued slot on the
 * calling thread, or waits on m_derived until the slot is ready. A slot moves only from queued to
 * deriving to ready, and always under the lock, so no entry is derived twice.
 */
#include "model/VqArchiveReaderKeyPool.h"

#include <algorithm>
#include <new>

VqArchiveReaderKeyPool::VqArchiveReaderKeyPool(std::string password)
    : m_password(std::move(password))
{
}

VqArchiveReaderKeyPool::~VqArchiveReaderKeyPool()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    // Entries still in the queue are dropped, not derived.
    m_queued.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

bool VqArchiveReaderKeyPool::knows(std::uint64_t entry) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_slots.count(entry) != 0;
}

void VqArchiveReaderKeyPool::prefetch(std::uint64_t entry, std::span<const unsigned char> salt, unsigned keyBits)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // try_emplace leaves an existing slot untouched, so a repeated prefetch, or one after
        // keys, does nothing.
        if (!m_slots.try_emplace(entry, Slot{State::kQueued, {salt.begin(), salt.end()}, keyBits, {}}).second) {
            return;
        }
        m_queue.push_back(entry);
        if (m_workers.empty()) {
            // Threads start only with the first prefetch; a pool used only through keys starts
            // none.
            startWorkers();
        }
    }
    m_queued.notify_one();
}

VqWinZipAesKeys VqArchiveReaderKeyPool::keys(std::uint64_t entry, std::span<const unsigned char> salt, unsigned keyBits)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    auto [found, added] = m_slots.try_emplace(entry, Slot{State::kQueued, {salt.begin(), salt.end()}, keyBits, {}});
    Slot& slot = found->second;
    if (slot.state == State::kQueued) {
        // Still in the queue (or never queued): a worker that reaches it later skips it.
        derive(lock, slot);
    }
    // If a worker is deriving this slot, the caller waits here. notify_all wakes every waiter, and
    // each checks its own slot.
    m_derived.wait(lock, [&slot] { return slot.state == State::kReady; });
    return slot.keys;
}

unsigned VqArchiveReaderKeyPool::workerCount()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

void VqArchiveReaderKeyPool::startWorkers()
{
    const unsigned count = workerCount();
    for (unsigned i = 0; i < count; ++i) {
        m_workers.emplace_back(&VqArchiveReaderKeyPool::work, this);
    }
}

void VqArchiveReaderKeyPool::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) {
            return;
        }
        Slot& slot = m_slots.at(m_queue.front());
        m_queue.pop_front();
        if (slot.state == State::kQueued) {
            derive(lock, slot);
        }
    }
}

void VqArchiveReaderKeyPool::derive(std::unique_lock<std::mutex>& lock, Slot& slot)
{
    slot.state = State::kDeriving;
    // Salt and key size are copied while locked because the derivation runs unlocked.
    const std::vector<unsigned char> salt = slot.salt;
    const unsigned keyBits = slot.keyBits;
    lock.unlock();
    VqWinZipAesKeys keys;
    try {
        keys = deriveWinZipAesKeys(m_password, salt, keyBits);
    } catch (const std::bad_alloc&) {
        // Empty keys match no verifier: the entry is refused, nobody waits forever.
    }
    lock.lock();
    slot.keys = std::move(keys);
    slot.state = State::kReady;
    m_derived.notify_all();
}
