// VqModelSdk: one outside service library the exported game is configured to use (in
// practice an ad network): its platform, group and id, the ad formats it supports, and
// the two text maps handed to the library when it starts. SDK models are children of
// the general settings, which find them by platform, group and id.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqAttributeString.h"
#include "model/VqModelClass.h"

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class VqModelSdk : public VqModelClass<VqModelSdk, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelSdk";

    explicit VqModelSdk(const std::string& name = "");
    VqModelSdk(const VqModelSdk& source);

    std::string groupId() const { return attributeValue(m_groupId); }
    std::string sdkId() const { return attributeValue(m_sdkId); }
    std::string platform() const { return attributeValue(m_platform); }
    // Comma-separated format names ("Banner", "Interstitial", "Rewarded Video").
    std::string supportedFormats() const { return attributeValue(m_supportedFormats); }
    bool isWrapperOnly() const { return attributeValue(m_isWrapperOnly); }

    // True when some comma-separated entry of "SupportedFormats" begins with `format`;
    // blanks count and case matters ("Banner, Interstitial" lacks "Interstitial").
    bool supportsFormat(const std::string& format) const;

    // Keys in the map's own order; a value is empty for a key the map lacks.
    std::vector<std::string> fieldMapKeys() const { return keysOf(m_fieldMap); }
    std::vector<std::string> integratorArgKeys() const { return keysOf(m_integratorArgMap); }
    std::string fieldValue(const std::string& key) const { return valueIn(m_fieldMap, key); }
    std::string integratorArgValue(const std::string& key) const { return valueIn(m_integratorArgMap, key); }

    // The library's start-up settings: "FieldMap" and then "IntegratorArgMap" entries
    // (a key in both keeps its "FieldMap" value), each also written as an "add field: "
    // or "add integratorarg: " line to standard output (or `out`).
    std::map<std::string, std::string> buildConfiguration() const;
    std::map<std::string, std::string> buildConfiguration(std::ostream& out) const;

private:
    static const auto& attributeTable();
    static std::vector<std::string> keysOf(const VqAttributeStringMap* map);
    static std::string valueIn(const VqAttributeStringMap* map, const std::string& key);

    VqAttributeString* m_groupId = nullptr;
    VqAttributeString* m_sdkId = nullptr;
    VqAttributeString* m_displayName = nullptr;
    VqAttributeString* m_platform = nullptr;
    VqAttributeString* m_supportedFormats = nullptr;
    VqAttributeString* m_resourceStrings = nullptr;
    VqAttributeString* m_privacyPolicyUrl = nullptr;
    VqAttributeStringMap* m_fieldMap = nullptr;
    VqAttributeStringMap* m_integratorArgMap = nullptr;
    VqAttributeBool* m_isWrapperOnly = nullptr;
};
