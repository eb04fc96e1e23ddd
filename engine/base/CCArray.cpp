/*
 * Stores CCObject pointers in a vector and holds one reference per entry. Every add or insert
 * retains; a removal releases unless told to hand the reference back; the destructor releases
 * whatever is left. Null objects and out-of-range indexes are ignored rather than failing.
 */
#include "base/CCArray.h"

#include <algorithm>
#include <climits>

CCArray::~CCArray()
{
    removeAllObjects();
}

CCArray* CCArray::create()
{
    auto* array = new CCArray();
    // The new array starts autoreleased, so a caller that keeps it must retain it.
    array->autorelease();
    return array;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity)
{
    CCArray* array = create();
    array->m_objects.reserve(capacity);
    return array;
}

CCArray* CCArray::createWithObject(CCObject* object)
{
    CCArray* array = create();
    array->addObject(object);
    return array;
}

CCArray* CCArray::createWithArray(const CCArray* other)
{
    CCArray* array = create();
    array->addObjectsFromArray(other);
    return array;
}

CCObject* CCArray::objectAtIndex(unsigned int index) const
{
    return index < m_objects.size() ? m_objects[index] : nullptr;
}

unsigned int CCArray::indexOfObject(const CCObject* object) const
{
    const auto found = std::find(m_objects.begin(), m_objects.end(), object);
    return found == m_objects.end() ? UINT_MAX : static_cast<unsigned int>(found - m_objects.begin());
}

bool CCArray::containsObject(const CCObject* object) const
{
    return indexOfObject(object) != UINT_MAX;
}

void CCArray::addObject(CCObject* object)
{
    // Null is never stored, so objectAtIndex returns null only for an index out of range.
    if (!object) {
        return;
    }
    object->retain();
    m_objects.push_back(object);
}

void CCArray::addObjectsFromArray(const CCArray* other)
{
    if (!other) {
        return;
    }
    for (CCObject* object : *other) {
        addObject(object);
    }
}

void CCArray::insertObject(CCObject* object, unsigned int index)
{
    if (!object) {
        return;
    }
    object->retain();
    // An index past the end appends, e.g. index 9 on a 3-element array inserts at 3.
    m_objects.insert(m_objects.begin() + std::min<size_t>(index, m_objects.size()), object);
}

void CCArray::removeObject(CCObject* object, bool releaseObject)
{
    // An absent object yields UINT_MAX, which removeObjectAtIndex rejects as out of range.
    removeObjectAtIndex(indexOfObject(object), releaseObject);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObject)
{
    if (index >= m_objects.size()) {
        return;
    }
    CCObject* object = m_objects[index];
    // Erased before the release, so the array no longer lists the object if releasing it destroys
    // it.
    m_objects.erase(m_objects.begin() + index);
    if (releaseObject) {
        object->release();
    }
}

void CCArray::removeLastObject(bool releaseObject)
{
    if (!m_objects.empty()) {
        removeObjectAtIndex(count() - 1, releaseObject);
    }
}

void CCArray::removeAllObjects()
{
    // Releasing may run destructors that touch this array again; detach first.
    std::vector<CCObject*> removed;
    // After the swap the array is already empty, so code run by a release sees no released
    // pointers in it.
    removed.swap(m_objects);
    for (CCObject* object : removed) {
        object->release();
    }
}

void CCArray::exchangeObjectAtIndex(unsigned int first, unsigned int second)
{
    if (first < m_objects.size() && second < m_objects.size()) {
        // A pair with either index out of range is ignored.
        std::swap(m_objects[first], m_objects[second]);
    }
}

void CCArray::sortObjects(const std::function<bool(CCObject*, CCObject*)>& less)
{
    // The comparator must be a strict weak ordering for the sort to be well defined.
    std::stable_sort(m_objects.begin(), m_objects.end(), less);
}
