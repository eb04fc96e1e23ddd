/*
 * Counts references per object and live objects per process, deletes an object when its last
 * reference is released, and routes autorelease to the calling thread's pool manager.
 */
#include "base/CCObject.h"

#include "base/CCAutoreleasePool.h"
#include "base/EngineAssert.h"

#include <atomic>

namespace {
std::atomic<unsigned int> g_nextObjectId{0};
// Relaxed: the count orders nothing, it is only read once the objects' threads are done.
std::atomic<std::size_t> g_liveObjects{0};
}

// The pre-increment makes the first id 1.
CCObject::CCObject() : m_id(++g_nextObjectId)
{
    g_liveObjects.fetch_add(1, std::memory_order_relaxed);
}

CCObject::~CCObject()
{
    g_liveObjects.fetch_sub(1, std::memory_order_relaxed);
    // The pool raises this count when it takes a reference and lowers it just before releasing, so
    // it is non-zero only while a pool still owes a release.
    VQ_ENGINE_ASSERT(m_autoreleaseCount == 0,
                     "an object died while a pool still holds it; only the pool may drop that reference");
}

void CCObject::retain()
{
    VQ_ENGINE_ASSERT(m_referenceCount > 0, "retain of an object that is being destroyed");
    ++m_referenceCount;
}

void CCObject::release()
{
    VQ_ENGINE_ASSERT(m_referenceCount > 0, "release of an object whose last reference is already gone");
    if (--m_referenceCount == 0) {
        delete this;
    }
}

std::size_t CCObject::liveCount()
{
    return g_liveObjects.load(std::memory_order_relaxed);
}

CCObject* CCObject::autorelease()
{
    VQ_ENGINE_ASSERT(m_referenceCount > 0, "autorelease of an object that is being destroyed");
    CCPoolManager::autoreleaseObject(this);
    return this;
}
