/*
 * Keeps entries in a vector of key/value pairs for insertion order, plus a hash map from each key
 * to its position in that vector; every change keeps the two in step. Each stored value carries
 * one reference owned by the dictionary: setObject retains it, and replacement, removal or
 * destruction releases it.
 */
#include "base/CCDictionary.h"

#include "base/CCArray.h"
#include "base/CCString.h"

CCDictionary::~CCDictionary()
{
    removeAllObjects();
}

CCDictionary* CCDictionary::create()
{
    auto* dictionary = new CCDictionary();
    dictionary->autorelease();
    return dictionary;
}

CCDictionary* CCDictionary::createWithDictionary(const CCDictionary* other)
{
    CCDictionary* dictionary = create();
    if (other) {
        for (const auto& [key, object] : *other) {
            dictionary->setObject(object, key);
        }
    }
    return dictionary;
}

void CCDictionary::setObject(CCObject* object, const std::string& key)
{
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Retaining before releasing the previous value keeps a value alive when it is stored again
    // under its own key: its count goes up, then back down.
    object->retain();
    const auto found = m_index.find(key);
    if (found == m_index.end()) {
        // The new entry's position is the current size, taken before the push that puts it there.
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, object);
        return;
    }
    CCObject* previous = m_entries[found->second].second;
    m_entries[found->second].second = object;
    previous->release();
}

CCObject* CCDictionary::objectForKey(const std::string& key) const
{
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : m_entries[found->second].second;
}

const CCString* CCDictionary::stringForKey(const std::string& key) const
{
    return dynamic_cast<const CCString*>(objectForKey(key));
}

const CCString* CCDictionary::valueForKey(const std::string& key) const
{
    static const CCString* const empty = new CCString();
    const CCString* value = stringForKey(key);
    return value ? value : empty;
}

void CCDictionary::removeObjectForKey(const std::string& key)
{
    const auto found = m_index.find(key);
    if (found == m_index.end()) {
        return;
    }
    const size_t position = found->second;
    CCObject* removed = m_entries[position].second;
    m_index.erase(found);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
    // Erasing shifts every later entry down one, so their map positions are rewritten: removing b
    // from a, b, c moves c from 2 to 1.
    for (size_t i = position; i < m_entries.size(); ++i) {
        m_index[m_entries[i].first] = i;
    }
    removed->release();
}

void CCDictionary::removeAllObjects()
{
    // Entries move to a local vector and the map is cleared before any release, so a destructor
    // run by a release sees an empty dictionary.
    std::vector<Entry> removed;
    removed.swap(m_entries);
    m_index.clear();
    for (auto& entry : removed) {
        entry.second->release();
    }
}

CCArray* CCDictionary::allKeys() const
{
    CCArray* keys = CCArray::createWithCapacity(count());
    for (const auto& entry : m_entries) {
        keys->addObject(CCString::create(entry.first));
    }
    return keys;
}
