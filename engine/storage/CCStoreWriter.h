// The disk work of one key/value store on a thread of its own, so that a frame never
// waits for fsync. The owner hands over whole snapshots of the values; the writer
// saves them with ccSaveStore (backup, temporary file, fsync, rename, folder fsync).
// Depends on CCStoreFiles and the standard thread library.
#pragma once

#include "storage/CCStoreFormat.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

class CCStoreWriter {
public:
    explicit CCStoreWriter(std::filesystem::path file);
    // Writes the snapshot still pending, then joins the thread.
    ~CCStoreWriter();

    CCStoreWriter(const CCStoreWriter&) = delete;
    CCStoreWriter& operator=(const CCStoreWriter&) = delete;

    // Queues `snapshot` for writing and returns at once. A snapshot not yet being
    // written is replaced: the newer one holds every earlier change. Answers as
    // takeAnswer() does, before this snapshot is written.
    bool submit(CCStoreEntries snapshot);
    // Blocks until every submitted snapshot is written or has failed, then answers.
    bool finish();
    // Blocks like finish() but leaves the answer for the next caller that asks.
    void settle();

private:
    void run();
    void startThread();
    // False when the last completed write failed or a write failed since the last
    // answer; the failure then counts as reported. Requires m_mutex.
    bool takeAnswer();
    void recordWrite(bool succeeded);

    const std::filesystem::path m_file;
    std::mutex m_mutex;
    // Wakes the thread for a snapshot or for the end.
    std::condition_variable m_work;
    // Wakes waiters when the thread has nothing left to do.
    std::condition_variable m_idle;
    std::optional<CCStoreEntries> m_pending;
    bool m_writing = false;
    bool m_stopping = false;
    bool m_lastWriteSucceeded = true;
    bool m_failureUnreported = false;
    // Started by the first snapshot: a store that is only read needs no thread.
    std::thread m_thread;
};
