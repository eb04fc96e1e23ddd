#include "base/CCAutoreleasePool.h"

#include "base/CCObject.h"
#include "base/EngineAssert.h"

#include <memory>
#include <mutex>

CCAutoreleasePool::~CCAutoreleasePool()
{
    clear();
}

void CCAutoreleasePool::addObject(CCObject* object)
{
    m_objects.push_back(object);
    ++object->m_autoreleaseCount;
}

void CCAutoreleasePool::clear()
{
    std::vector<CCObject*> draining;
    draining.swap(m_objects);
    for (CCObject* object : draining) {
        --object->m_autoreleaseCount;
        object->release();
    }
}

namespace {

// Set when the calling thread's pool has ended; a plain flag, readable after every other
// thread-local object of the thread has gone.
thread_local bool t_poolEnded = false;

// Owns the calling thread's pool manager until the thread ends.
struct ThreadPool {
    ~ThreadPool()
    {
        if (manager) {
            manager->drainCompletely();
        }
        t_poolEnded = true;
        manager.reset();
    }
    std::unique_ptr<CCPoolManager> manager;
};
thread_local ThreadPool t_threadPool;

// What is autoreleased after its thread's pool ended; shared by every thread and never
// destroyed, so it outlives any teardown.
struct KeptObjects {
    std::mutex mutex;
    std::vector<CCObject*> objects;
};

KeptObjects& keptObjects()
{
    static KeptObjects* const kept = new KeptObjects();
    return *kept;
}

} // namespace

CCPoolManager* CCPoolManager::sharedPoolManager()
{
    VQ_ENGINE_ASSERT(!t_poolEnded, "the pool of this thread was asked for after it ended with the thread");
    std::unique_ptr<CCPoolManager>& manager = t_threadPool.manager;
    if (!manager) {
        manager = std::make_unique<CCPoolManager>();
    }
    return manager.get();
}

void CCPoolManager::purgePoolManager()
{
    t_threadPool.manager.reset();
}

void CCPoolManager::autoreleaseObject(CCObject* object)
{
    if (!t_poolEnded) {
        sharedPoolManager()->addObject(object);
        return;
    }
    KeptObjects& kept = keptObjects();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    kept.objects.push_back(object);
}

void CCPoolManager::finalize()
{
    m_pool.clear();
}

void CCPoolManager::drainCompletely()
{
    while (pendingCount() > 0) {
        finalize();
    }
}

void CCPoolManager::addObject(CCObject* object)
{
    m_pool.addObject(object);
}
