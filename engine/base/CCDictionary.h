// CCDictionary: engine objects under text keys, kept in insertion order. Holds one
// reference to each value.
#pragma once

#include "base/CCObject.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CCArray;
class CCString;

class CCDictionary : public CCObject {
public:
    using Entry = std::pair<std::string, CCObject*>;

    CCDictionary() = default;
    ~CCDictionary() override;

    static CCDictionary* create();
    // A new dictionary holding the same values (each retained once more).
    static CCDictionary* createWithDictionary(const CCDictionary* other);

    unsigned int count() const { return static_cast<unsigned int>(m_entries.size()); }
    // Stores or replaces the value of `key`; a null value removes the key.
    void setObject(CCObject* object, const std::string& key);
    // Null when the key is missing.
    CCObject* objectForKey(const std::string& key) const;
    // The value as text: null when missing or not a CCString.
    const CCString* stringForKey(const std::string& key) const;
    // The value as text, or the empty text when missing or not a CCString (never null).
    const CCString* valueForKey(const std::string& key) const;
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    // The keys in insertion order, as an autoreleased array of CCString.
    CCArray* allKeys() const;

    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};
