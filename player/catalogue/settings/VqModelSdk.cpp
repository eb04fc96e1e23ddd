/*
 * Gives the SDK model its ten attributes, answers format queries on the comma-separated
 * "SupportedFormats" text, and merges the two string maps into one start-up settings map. Both
 * constructors work from one shared attribute table, and the header's key and value accessors all
 * read through keysOf and valueIn, which buildConfiguration walks.
 */
#include "catalogue/settings/VqModelSdk.h"

#include <iostream>

const auto& VqModelSdk::attributeTable()
{
    // Built once on the first call and shared by both constructors of every instance.
    static const VqAttributeTable table{
        vqAttribute(&VqModelSdk::m_groupId, "GroupId"),
        vqAttribute(&VqModelSdk::m_sdkId, "SdkId"),
        vqAttribute(&VqModelSdk::m_displayName, "DisplayName"),
        vqAttribute(&VqModelSdk::m_platform, "Platform"),
        vqAttribute(&VqModelSdk::m_supportedFormats, "SupportedFormats"),
        vqAttribute(&VqModelSdk::m_resourceStrings, "ResourceStrings"),
        vqAttribute(&VqModelSdk::m_privacyPolicyUrl, "PrivacyPolicyUrl"),
        vqAttribute(&VqModelSdk::m_fieldMap, "FieldMap"),
        vqAttribute(&VqModelSdk::m_integratorArgMap, "IntegratorArgMap"),
        vqAttribute(&VqModelSdk::m_isWrapperOnly, "IsWrapperOnly"),
    };
    return table;
}

VqModelSdk::VqModelSdk(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelSdk::VqModelSdk(const VqModelSdk& source) : VqModelClass(source)
{
    // A copy binds rather than creates, so its member pointers are set from the attributes the
    // base copy brought instead of to fresh defaults.
    attributeTable().bind(*this);
}

bool VqModelSdk::supportsFormat(const std::string& format) const
{
    const std::string& formats = attributeValue(m_supportedFormats);
    // An empty list supports nothing, even an empty format; an empty format on any other list
    // matches its first entry, since a zero-length compare is equal.
    if (formats.empty()) {
        return false;
    }
    // Every entry is tested, also the one after an entry that began like the format
    // and stopped short ("Ban,Banner" supports "Banner").
    std::size_t entryStart = 0;
    while (true) {
        const std::size_t comma = formats.find(',', entryStart);
        const std::size_t entryEnd = comma == std::string::npos ? formats.size() : comma;
        // For "Banner,Rewarded Video" and "Rewarded": the 6-character "Banner" is shorter than 8
        // and skipped, the next entry starts at 7, runs 14 characters and begins with "Rewarded",
        // so the result is true.
        if (entryEnd - entryStart >= format.size() && formats.compare(entryStart, format.size(), format) == 0) {
            return true;
        }
        if (comma == std::string::npos) {
            return false;
        }
        entryStart = comma + 1;
    }
}

std::map<std::string, std::string> VqModelSdk::buildConfiguration() const
{
    return buildConfiguration(std::cout);
}

std::map<std::string, std::string> VqModelSdk::buildConfiguration(std::ostream& out) const
{
    std::map<std::string, std::string> configuration;
    for (const std::string& key : fieldMapKeys()) {
        const std::string value = fieldValue(key);
        out << "add field: " << key << " = " << value << '\n';
        configuration.emplace(key, value);
    }
    for (const std::string& key : integratorArgKeys()) {
        const std::string value = integratorArgValue(key);
        out << "add integratorarg: " << key << " = " << value << '\n';
        configuration.emplace(key, value);
    }
    // Flushed before returning, so every line has been written even when `out` buffers.
    out.flush();
    return configuration;
}

std::vector<std::string> VqModelSdk::keysOf(const VqAttributeStringMap* map)
{
    std::vector<std::string> keys;
    for (const auto& entry : attributeValue(map)) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::string VqModelSdk::valueIn(const VqAttributeStringMap* map, const std::string& key)
{
    const VqStringMap& values = attributeValue(map);
    const auto found = values.find(key);
    // A copy; an empty value and a missing key look the same to the caller.
    return found == values.end() ? std::string() : found->second;
}
