// CCAutoreleasePool and CCPoolManager: deferred release of autoreleased objects.
// Pools are per thread: the loading thread drains its own pool after each load step,
// so the objects it makes never enter the main thread's pool.
#pragma once

#include <cstddef>
#include <vector>

class CCObject;

class CCAutoreleasePool {
public:
    CCAutoreleasePool() = default;
    CCAutoreleasePool(const CCAutoreleasePool&) = delete;
    CCAutoreleasePool& operator=(const CCAutoreleasePool&) = delete;
    ~CCAutoreleasePool();

    void addObject(CCObject* object);
    // Releases every pooled reference. Objects autoreleased while draining (by a
    // destructor, say) stay for the next drain.
    void clear();
    size_t size() const { return m_objects.size(); }

private:
    std::vector<CCObject*> m_objects;
};

class CCPoolManager {
public:
    // The calling thread's pool manager, made on first use and ended with the thread.
    static CCPoolManager* sharedPoolManager();
    static void purgePoolManager();

    // Drains the calling thread's pool now.
    void finalize();
    void addObject(CCObject* object);
    size_t pendingCount() const { return m_pool.size(); }

private:
    CCAutoreleasePool m_pool;
};
