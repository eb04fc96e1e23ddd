/*
 * Converts store entries to and from one XML document using pugixml. Each entry becomes an element
 * under a fixed root name, with its key, type name and value text as attributes. The kTypeNames
 * table maps each type to its attribute name and back in both directions. Parsing rejects anything
 * that is not well-formed XML with that root element.
 */
#include "storage/CCStoreFormat.h"

#include "platform/CCEngineLog.h"

#include <pugixml.hpp>

#include <array>
#include <sstream>

namespace {

constexpr const char* kRootName = "userDefault";
constexpr const char* kEntryName = "entry";

struct TypeName {
    CCStoreType type;
    const char* name;
};

constexpr std::array<TypeName, 5> kTypeNames{{
    {CCStoreType::Bool, "bool"},
    {CCStoreType::Integer, "int"},
    {CCStoreType::Float, "float"},
    {CCStoreType::Double, "double"},
    {CCStoreType::String, "string"},
}};

const char* nameOf(CCStoreType type)
{
    for (const TypeName& entry : kTypeNames) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    // Only reached for a type value outside the table; such a value is written as "string".
    return "string";
}

CCStoreType typeNamed(std::string_view name)
{
    for (const TypeName& entry : kTypeNames) {
        if (name == entry.name) {
            return entry.type;
        }
    }
    // An unknown name, and also a missing type attribute (pugixml then gives an empty value),
    // reads as String.
    return CCStoreType::String;
}

} // namespace

std::string ccFormatStore(const CCStoreEntries& entries)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRootName);
    // std::map iterates in key order, so the same entries always produce the same bytes.
    for (const auto& [key, value] : entries) {
        pugi::xml_node entry = root.append_child(kEntryName);
        entry.append_attribute("key").set_value(key.c_str());
        entry.append_attribute("type").set_value(nameOf(value.type));
        entry.append_attribute("value").set_value(value.text.c_str());
    }
    std::ostringstream out;
    // Indents with two spaces and writes UTF-8 explicitly.
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::optional<CCStoreEntries> ccParseStore(std::string_view bytes)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed
        = document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    const pugi::xml_node root = document.document_element();
    // parsed is checked first; after a failed parse, root is an empty node whose name matches
    // nothing.
    if (!parsed || std::string_view(root.name()) != kRootName) {
        return std::nullopt;
    }
    CCStoreEntries entries;
    for (const pugi::xml_node entry : root.children(kEntryName)) {
        const pugi::xml_attribute key = entry.attribute("key");
        const pugi::xml_attribute value = entry.attribute("value");
        if (!key || !value) {
            ccEngineLog("store entry without a key or value skipped");
            continue;
        }
        // operator[] overwrites, so a key that appears twice keeps the later element's value.
        entries[key.value()] = CCStoreValue{typeNamed(entry.attribute("type").value()), value.value()};
    }
    return entries;
}
