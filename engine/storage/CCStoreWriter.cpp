#include "storage/CCStoreWriter.h"

#include "platform/CCEngineLog.h"
#include "storage/CCStoreFiles.h"

#include <system_error>
#include <utility>

CCStoreWriter::CCStoreWriter(std::filesystem::path file) : m_file(std::move(file)) {}

CCStoreWriter::~CCStoreWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_work.notify_one();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

bool CCStoreWriter::submit(CCStoreEntries snapshot)
{
    std::optional<CCStoreEntries> replaced;
    bool answer = true;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) {
            startThread();
        }
        if (!m_thread.joinable()) {
            // Without a thread the save still happens, only on the caller's time.
            recordWrite(ccSaveStore(m_file, snapshot));
            return takeAnswer();
        }
        answer = takeAnswer();
        replaced = std::exchange(m_pending, std::move(snapshot));
    }
    m_work.notify_one();
    // `replaced` is freed here, outside the lock, so the writer never waits for it.
    return answer;
}

bool CCStoreWriter::finish()
{
    settle();
    const std::lock_guard lock(m_mutex);
    return takeAnswer();
}

void CCStoreWriter::settle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_writing; });
}

void CCStoreWriter::startThread()
{
    try {
        m_thread = std::thread(&CCStoreWriter::run, this);
    } catch (const std::system_error& error) {
        ccEngineLog("cannot start the store writer thread (%s); writing on the calling thread", error.what());
    }
}

void CCStoreWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_pending || m_stopping; });
        if (!m_pending) {
            return;
        }
        std::optional<CCStoreEntries> snapshot = std::exchange(m_pending, std::nullopt);
        m_writing = true;
        lock.unlock();
        // Logs its own failure, since this thread is the one that learns of it. That is
        // safe here: the engine's log line is one locked stdio call, and glibc's
        // strerror keeps its text per thread.
        const bool succeeded = ccSaveStore(m_file, *snapshot);
        snapshot.reset();
        lock.lock();
        m_writing = false;
        recordWrite(succeeded);
        if (!m_pending) {
            m_idle.notify_all();
        }
    }
}

bool CCStoreWriter::takeAnswer()
{
    const bool answer = m_lastWriteSucceeded && !m_failureUnreported;
    m_failureUnreported = false;
    return answer;
}

void CCStoreWriter::recordWrite(bool succeeded)
{
    m_lastWriteSucceeded = succeeded;
    m_failureUnreported = m_failureUnreported || !succeeded;
}
