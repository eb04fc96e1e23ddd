// CCAutoreleasePool and CCPoolManager: deferred release of autoreleased objects.
// Pools are per thread: the loading thread drains its own pool after each load step,
// so the objects it makes never enter the main thread's pool.
//
// A thread's pool ends with the thread (the main thread's at exit, before the static
// objects go): it is drained until empty first. Teardown that still autoreleases after
// that (a static object torn down late) finds no drain to wait for, and whoever pooled
// the object may still use it, so the object is kept for the rest of the process.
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
    // The calling thread's pool manager, made on first use and ended with the thread;
    // not to be asked for once it has ended.
    static CCPoolManager* sharedPoolManager();
    static void purgePoolManager();
    // Hands `object` to the calling thread's pool, or keeps it for good once that pool
    // has ended.
    static void autoreleaseObject(CCObject* object);

    // Drains the calling thread's pool now.
    void finalize();
    // Drains until nothing is pending: objects a drain releases may autorelease others.
    void drainCompletely();
    void addObject(CCObject* object);
    size_t pendingCount() const { return m_pool.size(); }

private:
    CCAutoreleasePool m_pool;
};
