#include "base/CCObject.h"

#include "base/CCAutoreleasePool.h"

#include <atomic>
#include <cassert>

namespace {
std::atomic<unsigned int> g_nextObjectId{0};
}

CCObject::CCObject() : m_id(++g_nextObjectId) {}

CCObject::~CCObject()
{
    // A pooled object must only die through the pool's own release.
    assert(m_autoreleaseCount == 0);
}

void CCObject::retain()
{
    assert(m_referenceCount > 0 && "retain on a released object");
    ++m_referenceCount;
}

void CCObject::release()
{
    assert(m_referenceCount > 0 && "release on a released object");
    if (--m_referenceCount == 0) {
        delete this;
    }
}

CCObject* CCObject::autorelease()
{
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}
