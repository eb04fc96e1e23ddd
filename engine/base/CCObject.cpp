#include "base/CCObject.h"

#include "base/CCAutoreleasePool.h"
#include "base/EngineAssert.h"

#include <atomic>

namespace {
std::atomic<unsigned int> g_nextObjectId{0};
}

CCObject::CCObject() : m_id(++g_nextObjectId) {}

CCObject::~CCObject()
{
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

CCObject* CCObject::autorelease()
{
    VQ_ENGINE_ASSERT(m_referenceCount > 0, "autorelease of an object that is being destroyed");
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}
