// VqArchiveReaderKeyPool: the WinZip AES keys of one open package under one password,
// each derived once and kept. The reader queues the entries it expects to open next;
// worker threads (one per core) derive them in queue order while the reader's own thread
// goes on. An entry asked for before a worker took it is derived on the asking thread,
// so an entry that is needed now never waits behind entries that are needed later.
// The pool never touches the archive: the reader hands it each entry's salt.
#pragma once

#include "model/VqArchiveReaderAes.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class VqArchiveReaderKeyPool {
public:
    explicit VqArchiveReaderKeyPool(std::string password);
    // Stops the workers; a derivation under way finishes first (about a millisecond).
    ~VqArchiveReaderKeyPool();
    VqArchiveReaderKeyPool(const VqArchiveReaderKeyPool&) = delete;
    VqArchiveReaderKeyPool& operator=(const VqArchiveReaderKeyPool&) = delete;

    // One worker per core, at least one. The reader's read-ahead and the benchmarks'
    // floors are counted in it, so they follow the pool.
    static unsigned workerCount();

    const std::string& password() const { return m_password; }
    // True once the entry has been queued or derived.
    bool knows(std::uint64_t entry) const;
    // Queues the entry's derivation for the workers; nothing when it is known.
    void prefetch(std::uint64_t entry, std::span<const unsigned char> salt, unsigned keyBits);
    // The entry's keys: kept, waited for, or derived here.
    VqWinZipAesKeys keys(std::uint64_t entry, std::span<const unsigned char> salt, unsigned keyBits);

private:
    enum class State { kQueued, kDeriving, kReady };
    struct Slot {
        State state = State::kQueued;
        std::vector<unsigned char> salt;
        unsigned keyBits = 256;
        VqWinZipAesKeys keys;
    };

    void startWorkers();
    void work();
    // Derives the slot's keys outside the lock and marks it ready.
    void derive(std::unique_lock<std::mutex>& lock, Slot& slot);

    const std::string m_password;
    mutable std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_derived;
    // Slots are never removed while the pool lives, so references to them stay valid.
    std::unordered_map<std::uint64_t, Slot> m_slots;
    std::deque<std::uint64_t> m_queue;
    std::vector<std::thread> m_workers;
    bool m_stopping = false;
};
