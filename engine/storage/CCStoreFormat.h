// The key/value store's file format: one XML document holding
// <entry key="..." type="..." value="..."/> elements. Keys are attribute values
// because keys such as "gameId[7]_VqP_Scores" are not valid XML names. Built on pugixml.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

enum class CCStoreType { Bool, Integer, Float, Double, String };

struct CCStoreValue {
    CCStoreType type = CCStoreType::String;
    // The value as text, in the form the type's setter wrote it.
    std::string text;

    bool operator==(const CCStoreValue&) const = default;
};

using CCStoreEntries = std::map<std::string, CCStoreValue>;

std::string ccFormatStore(const CCStoreEntries& entries);
// Nothing when `bytes` is not a whole store document (empty, torn, not XML, another
// root element). Entries without a key or value are skipped; a repeated key keeps
// its last value; an unknown type reads as a string.
std::optional<CCStoreEntries> ccParseStore(std::string_view bytes);
