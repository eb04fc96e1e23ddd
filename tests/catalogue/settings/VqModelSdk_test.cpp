/*
 * Tests the SDK model. supportsFormat is a prefix test over comma-separated entries, and
 * buildConfiguration merges the field map with the integrator-argument map while logging each
 * entry. Map lookups answer empty for absent keys, and the attributes keep their order through
 * pack, unpack and clone. The fixture creates one SDK model per test and writes its string and map
 * attributes through setText and setMap.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/settings/VqModelSdk.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace catalogue_test;

namespace {

class SdkTest : public CatalogueTest {
protected:
    std::shared_ptr<VqModelSdk> sdk = VqModelController::createModel<VqModelSdk>();

    void setText(const char* name, const std::string& text)
    {
        sdk->attributeOfClass<VqAttributeString>(name)->setValue(text, true);
    }
    void setMap(const char* name, const VqStringMap& map)
    {
        sdk->attributeOfClass<VqAttributeStringMap>(name)->setValue(map, true);
    }
};

TEST_F(SdkTest, SupportsAFormatWhenAnEntryBeginsWithIt)
{
    struct Case {
        const char* formats;
        const char* format;
        bool supported;
    };
    // Each row gives the formats text, the queried format and the expected answer. The rows pin
    // down the rule: the text is split on commas without trimming, the match is case-sensitive,
    // and an entry matches when it begins with the format. So BannerLarge matches Banner, an entry
    // with a leading blank does not, and an empty first entry is passed over.
    const Case cases[] = {
        {"Banner,Interstitial", "Banner", true},
        {"Banner,Interstitial", "Interstitial", true},
        {"Banner,Interstitial", "Rewarded Video", false},
        {"Banner, Interstitial", "Interstitial", false}, // blanks are part of the entry
        {"BannerLarge", "Banner", true},
        {"banner", "Banner", false},
        {"Ban,Banner", "Banner", true}, // the entry after a near miss is still tested
        {"Ban", "Banner", false},
        {"Interstitial,Ban", "Banner", false},
        {",Banner", "Banner", true},
        {"", "Banner", false},
    };
    for (const Case& c : cases) {
        setText("SupportedFormats", c.formats);
        // The message names both texts so a failing row can be told apart from the others.
        EXPECT_EQ(sdk->supportsFormat(c.format), c.supported) << '"' << c.formats << "\" / " << c.format;
    }
}

// Both maps hold shared. The result keeps the field map's text, but both entries are still logged,
// with all field lines before the integrator-argument lines.
TEST_F(SdkTest, ConfigurationTakesBothMapsAndFieldMapWins)
{
    setMap("FieldMap", {{"appId", "A"}, {"shared", "field"}});
    setMap("IntegratorArgMap", {{"zone", "Z"}, {"shared", "integrator"}});
    std::ostringstream out;
    const auto configuration = sdk->buildConfiguration(out);
    EXPECT_EQ(configuration,
              (std::map<std::string, std::string>{{"appId", "A"}, {"shared", "field"}, {"zone", "Z"}}));

    const std::string lines = out.str();
    EXPECT_NE(lines.find("add field: appId = A\n"), std::string::npos);
    EXPECT_NE(lines.find("add field: shared = field\n"), std::string::npos);
    EXPECT_NE(lines.find("add integratorarg: zone = Z\n"), std::string::npos);
    EXPECT_NE(lines.find("add integratorarg: shared = integrator\n"), std::string::npos);
    // Comparing the last field line with the first integratorarg line shows that every field line
    // comes first.
    EXPECT_LT(lines.rfind("add field: "), lines.find("add integratorarg: ")) << "field lines come first";
}

// Each lookup reads only its own map. appId is only in FieldMap, so the integrator lookup answers
// empty.
TEST_F(SdkTest, MapLookupsAnswerEmptyForAbsentKeys)
{
    setMap("FieldMap", {{"appId", "A"}});
    EXPECT_EQ(sdk->fieldValue("appId"), "A");
    EXPECT_EQ(sdk->fieldValue("missing"), "");
    EXPECT_EQ(sdk->integratorArgValue("appId"), "");
    EXPECT_EQ(sdk->fieldMapKeys(), std::vector<std::string>{"appId"});
    EXPECT_TRUE(sdk->integratorArgKeys().empty());
}

// The four values written here are expected back after pack and unpack into a new model, and again
// after cloneModel of that model.
TEST_F(SdkTest, PacksItsAttributesInDeclarationOrderAndCopiesThem)
{
    EXPECT_EQ(attributeNames(*sdk),
              (std::vector<std::string>{"Name", "GroupId", "SdkId", "DisplayName", "Platform", "SupportedFormats",
                                        "ResourceStrings", "PrivacyPolicyUrl", "FieldMap", "IntegratorArgMap",
                                        "IsWrapperOnly"}));
    setText("SdkId", "admob");
    setText("Platform", "Android");
    setText("GroupId", "ads");
    sdk->attributeOfClass<VqAttributeBool>("IsWrapperOnly")->setValue(true);
    installKeysFor({sdk.get()});
    const PackedRecord record = packed(*sdk);

    auto loaded = VqModelController::createModel<VqModelSdk>();
    loaded->unpack(record.map);
    auto copy = VqModelController::cloneModel(*loaded);
    for (const auto& model : {loaded, copy}) {
        EXPECT_EQ(model->sdkId(), "admob");
        EXPECT_EQ(model->platform(), "Android");
        EXPECT_EQ(model->groupId(), "ads");
        EXPECT_TRUE(model->isWrapperOnly());
    }
}

} // namespace
