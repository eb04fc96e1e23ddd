// CCArray: an ordered list of engine objects that holds one reference to each element.
#pragma once

#include "base/CCObject.h"

#include <functional>
#include <vector>

class CCArray : public CCObject {
public:
    CCArray() = default;
    ~CCArray() override;

    static CCArray* create();
    static CCArray* createWithCapacity(unsigned int capacity);
    static CCArray* createWithObject(CCObject* object);
    // A new array holding the same elements (each retained once more).
    static CCArray* createWithArray(const CCArray* other);

    unsigned int count() const { return static_cast<unsigned int>(m_objects.size()); }
    bool empty() const { return m_objects.empty(); }
    // Null when the index is out of range.
    CCObject* objectAtIndex(unsigned int index) const;
    CCObject* lastObject() const { return m_objects.empty() ? nullptr : m_objects.back(); }
    // The index of the first occurrence, or UINT_MAX.
    unsigned int indexOfObject(const CCObject* object) const;
    bool containsObject(const CCObject* object) const;

    void addObject(CCObject* object);
    void addObjectsFromArray(const CCArray* other);
    void insertObject(CCObject* object, unsigned int index);
    // Removes the first occurrence; `releaseObject` false keeps the array's reference
    // alive for the caller, who then owns it.
    void removeObject(CCObject* object, bool releaseObject = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObject = true);
    void removeLastObject(bool releaseObject = true);
    void removeAllObjects();
    void exchangeObjectAtIndex(unsigned int first, unsigned int second);
    // Stable sort: elements that compare equal keep their order.
    void sortObjects(const std::function<bool(CCObject*, CCObject*)>& less);

    std::vector<CCObject*>::const_iterator begin() const { return m_objects.begin(); }
    std::vector<CCObject*>::const_iterator end() const { return m_objects.end(); }

private:
    std::vector<CCObject*> m_objects;
};
