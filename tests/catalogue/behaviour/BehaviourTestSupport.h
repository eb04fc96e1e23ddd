// Helpers for the behaviour components' tests: engine dictionaries in the record form
// that model files and the editor use.
#pragma once

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace catalogue_test {

// An autoreleased dictionary of texts.
inline CCDictionary* textRecord(std::initializer_list<std::pair<const char*, std::string>> fields)
{
    CCDictionary* record = CCDictionary::create();
    for (const auto& [key, text] : fields) {
        record->setObject(CCString::create(text), key);
    }
    return record;
}

// {name: {fields...}} as a model's or its connections' dictionary holds it.
inline CCDictionary* attributeRecord(const char* name, CCDictionary* fields)
{
    CCDictionary* record = CCDictionary::create();
    record->setObject(fields, name);
    return record;
}

} // namespace catalogue_test
