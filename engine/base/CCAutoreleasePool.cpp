#include "base/CCAutoreleasePool.h"

#include "base/CCObject.h"

#include <memory>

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
thread_local std::unique_ptr<CCPoolManager> t_poolManager;
}

CCPoolManager* CCPoolManager::sharedPoolManager()
{
    if (!t_poolManager) {
        t_poolManager = std::make_unique<CCPoolManager>();
    }
    return t_poolManager.get();
}

void CCPoolManager::purgePoolManager()
{
    t_poolManager.reset();
}

void CCPoolManager::finalize()
{
    m_pool.clear();
}

void CCPoolManager::addObject(CCObject* object)
{
    m_pool.addObject(object);
}
