/*
 * Exercises the general-settings model as a singleton registered with the model controller. The
 * tests cover its default attributes and their pack order, and how reset, clear, create and clone
 * hand out or replace the one instance. They check that loading a packed record either replaces
 * the instance or gives it a new id. They also cover the id counter that run-time models draw
 * from, platform-specific values in the dictionary and packed forms, physics defaults read only
 * from the dictionary form, and the lookup of SDK children. Tests fetch the instance again through
 * settings() after a reset, because a reset makes the next call return a new instance.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "catalogue/settings/VqModelSdk.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "model/VqAttributeSprite.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using Settings = VqModelGeneralSettings;

class GeneralSettingsTest : public CatalogueTest {
protected:
    // Returns whatever sharedInstance answers at the moment of the call, so a pointer kept across
    // a Settings::reset still points at the old instance.
    static std::shared_ptr<Settings> settings() { return Settings::sharedInstance(); }
    template <class A>
    static A& attributeOf(const VqModel& model, const std::string& name)
    {
        // Looks the attribute up by name and class, and puts the name in the failure message so a
        // missing or mistyped attribute can be identified.
        A* attribute = model.attributeOfClass<A>(name);
        EXPECT_NE(attribute, nullptr) << name;
        return *attribute;
    }
    // Writes Last ID on the current instance. The Last ID test packs it and expects unpacking to
    // seed the controller's id counter from it.
    static void setLastId(unsigned id) { attributeOf<VqAttributeUInt>(*settings(), "Last ID").setValue(id); }
    // Builds the dictionary form: a platformSpecificValues entry that maps each platform to an
    // inner dictionary of key to text. Entries that share a platform go into the same inner
    // dictionary, so {Android, adNetworkOrder, admob,unity} and {iOS, adNetworkOrder, unity} give
    // two inner dictionaries with one key each.
    static void setPlatformValues(const std::vector<std::tuple<std::string, std::string, std::string>>& entries)
    {
        CCDictionary* platforms = CCDictionary::create();
        for (const auto& [platform, key, value] : entries) {
            // dynamic_cast yields null when the platform has no entry yet, and then a new inner
            // dictionary is stored under it.
            auto* values = dynamic_cast<CCDictionary*>(platforms->objectForKey(platform));
            if (!values) {
                values = CCDictionary::create();
                platforms->setObject(values, platform);
            }
            values->setObject(CCString::create(value), key);
        }
        CCDictionary* form = CCDictionary::create();
        form->setObject(platforms, "platformSpecificValues");
        // Loads the form into whichever instance is shared at the moment.
        settings()->initWithDictionary(form);
    }
    // What the loader does with an attributes record (the id's holder makes way first).
    static std::shared_ptr<VqModel> loadRecord(const VqMessagePack& record, unsigned id)
    {
        // The holder of the id is recognised by type hash, not by pointer. If it is a settings
        // model, the singleton is reset, so the createModel below hands out a new instance instead
        // of the one already registered under that id.
        if (auto held = controller().getModel(id); held && held->typeHash() == typeHashOf<Settings>()) {
            Settings::reset();
        }
        // For the settings class name, createModel hands out the singleton. unpack then overwrites
        // it, and addModel registers it under the record's id, as the second case of the
        // replacement test shows with id 7.
        auto model = controller().createModel(Settings::kClassName);
        model->unpack(record);
        controller().addModel(model);
        return model;
    }
};

// attributeNames is expected to give the pack order. The values checked after it are what an
// instance holds before anything is loaded.
TEST_F(GeneralSettingsTest, AFreshInstanceHoldsTheDefaultsInPackOrder)
{
    auto fresh = settings();
    EXPECT_EQ(attributeNames(*fresh),
              (std::vector<std::string>{"Name", "QK Version", "Last ID", "Orientation", "Edge 0", "Edge 1", "Edge 2",
                                        "Edge 3", "Screen Adjustment", "Game Angle Direction", "Use Encryption",
                                        "Object Frame", "Design Size", "Score Type", "Share Screen", "Version Number",
                                        "Application Name", "Comments", "Reset text", "Not Enough Currency Text",
                                        "Build Date", "User ID", "Icon", "Move Up Key", "Move Down Key", "Move Left Key",
                                        "Move Right Key", "Motor CW Key", "Motor CCW Key", "Rotate Left Key",
                                        "Rotate Right Key", "Shoot Key", "Jump Key", "Targets Children"}));
    EXPECT_EQ(fresh->name(), "");
    EXPECT_EQ(fresh->shareScreen(), "Game Field Screen");
    EXPECT_EQ(attributeOf<VqAttributeString>(*fresh, "Version Number").value(), "1.0");
    EXPECT_EQ(fresh->applicationName(), "Untitled");
    EXPECT_EQ(fresh->notEnoughCurrencyText(), "Sorry, you don't have enough currency!");
    EXPECT_EQ(fresh->orientation(), 0);
    EXPECT_EQ(fresh->lastId(), 0u);
    // The ten key getters are listed in the same order as expected. Both arrays hold ten entries,
    // so std::equal compares them pair by pair.
    const int keys[] = {fresh->moveUpKey(),    fresh->moveDownKey(),   fresh->moveLeftKey(), fresh->moveRightKey(),
                        fresh->motorCwKey(),   fresh->motorCcwKey(),   fresh->rotateLeftKey(),
                        fresh->rotateRightKey(), fresh->shootKey(),    fresh->jumpKey()};
    const int expected[] = {16777235, 16777237, 16777234, 16777236, 88, 90, 44, 46, 32, 74};
    EXPECT_TRUE(std::equal(std::begin(keys), std::end(keys), std::begin(expected)));
    EXPECT_TRUE(attributeOf<VqAttributeSprite>(*fresh, "Icon").excludedFromAtlas());
    EXPECT_EQ(fresh->physicsDefaults().gravity.y, -50.0f);
    EXPECT_TRUE(fresh->physicsDefaults().forcedMovement);
}

TEST_F(GeneralSettingsTest, ThereIsOneRegisteredInstanceUntilReset)
{
    auto first = settings();
    EXPECT_EQ(controller().getModel(first->id()), first);
    EXPECT_EQ(settings(), first);
    EXPECT_EQ(controller().createModel(Settings::kClassName), first) << "the create factory hands out the singleton";
    // Cloning with both flags set also returns the same pointer, not a copy.
    EXPECT_EQ(first->clone(true, true), first);
    // The name is changed before the reset, so the Untitled check afterwards shows that the new
    // instance starts from the defaults.
    attributeOf<VqAttributeString>(*first, "Application Name").setValue("Game", true);

    // After the reset the old id is no longer registered. first stays alive through its
    // shared_ptr, but settings() no longer returns it.
    Settings::reset();
    EXPECT_EQ(controller().getModel(first->id()), nullptr);
    auto second = settings();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->applicationName(), "Untitled");

    controller().clear();
    EXPECT_NE(settings(), second) << "clearing the controller resets the settings";
}

// One packed record with id 7 is loaded twice. First an instance already holding 7 is replaced by
// a new one. Then a singleton with another id takes the record, changes its id to 7, and its old
// id is dropped from the controller.
TEST_F(GeneralSettingsTest, ARecordWithTheSettingsIdReplacesTheInstanceAnyOtherIdMovesIt)
{
    attributeOf<VqAttributeString>(*settings(), "Application Name").setValue("Loaded", true);
    settings()->setId(7);
    // Key indices for the attribute names are installed before packing, because packed records
    // refer to names by these indices, as platformValuesRecord shows.
    installKeysFor({settings().get()});
    const PackedRecord record = packed(*settings());

    // The instance that packed the record is dropped, so Loaded can only come back through
    // unpacking.
    Settings::reset();
    auto held = settings();
    held->setId(7);
    auto loaded = loadRecord(record.map, 7);
    EXPECT_NE(loaded, held) << "the settings holding the record's id make way";
    EXPECT_EQ(loaded, settings());
    EXPECT_EQ(settings()->applicationName(), "Loaded");
    EXPECT_EQ(controller().getModel(7), loaded);

    Settings::reset();
    auto other = settings();
    const unsigned oldId = other->id();
    // If the new instance already had id 7, the second case would only repeat the first, so the
    // test stops here.
    ASSERT_NE(oldId, 7u);
    EXPECT_EQ(loadRecord(record.map, 7), other) << "another id: the singleton takes the record";
    EXPECT_EQ(other->id(), 7u);
    EXPECT_EQ(controller().getModel(7), other);
    EXPECT_EQ(controller().getModel(oldId), nullptr);
}

// A loaded Last ID of 500 sets the controller's counter to 500, so the next model created gets
// 501. clear runs first, and it also resets the settings, so the unpack lands on a new instance.
TEST_F(GeneralSettingsTest, LastIdKeepsRunTimeIdsAboveTheGameData)
{
    setLastId(500);
    installKeysFor({settings().get()});
    const PackedRecord record = packed(*settings());
    controller().clear();
    settings()->unpack(record.map);
    EXPECT_EQ(controller().idCounter(), 500u);
    EXPECT_EQ(VqModelController::createModel<VqModelSdk>()->id(), 501u);
}

// With no Last ID loaded, the counter follows the ids given to models. Registering 10, 11 and 12
// leaves it at 12, so the next model gets 13. Changing a registered model's id to 40 makes the
// next one 41.
TEST_F(GeneralSettingsTest, WithoutLastIdLoadedModelsStillRaiseTheIdCounter)
{
    installKeysFor({settings().get()});
    const PackedRecord noLastId = recordFromBytes(std::string(1, '\x80'));
    settings()->unpack(noLastId.map);
    // Loading as the loader does: make, take the file's id, register.
    for (unsigned fileId : {10u, 11u, 12u}) {
        auto loaded = VqModelController::createModel<VqModelSdk>();
        loaded->setId(fileId);
        controller().addModel(loaded);
    }
    auto made = VqModelController::createModel<VqModelSdk>();
    EXPECT_EQ(made->id(), 13u);
    controller().addModel(made);
    EXPECT_EQ(controller().getModel(13), made) << "a run-time model is never refused for a held id";

    auto registered = controller().getModel(11);
    registered->setId(40);
    EXPECT_EQ(VqModelController::createModel<VqModelSdk>()->id(), 41u) << "re-identifying raises the counter too";
}

// The placeholder takes the registered model's id but is never added. removeModel is expected to
// leave the registered model in place, so removal matches the instance and not just the id.
TEST_F(GeneralSettingsTest, RemovingAModelThatMerelySharesAnIdKeepsTheRegisteredOne)
{
    auto registered = VqModelController::createModel<VqModelSdk>();
    controller().addModel(registered);
    auto placeholder = VqModelController::createModel<VqModelSdk>();
    controller().setIdCounter(0);
    placeholder->setId(registered->id()); // collides, never registered
    controller().removeModel(placeholder);
    EXPECT_EQ(controller().getModel(registered->id()), registered);
}

// Round trip: the values are set through the dictionary form, packed, the instance is reset, and
// the record is unpacked into a new instance. An unknown platform or key answers null.
TEST_F(GeneralSettingsTest, PlatformValuesTravelThroughTheModelFile)
{
    setPlatformValues({{"Android", "adNetworkOrder", "admob,unity"}, {"iOS", "adNetworkOrder", "unity"}});
    installKeysFor({settings().get()});
    const PackedRecord record = packed(*settings());

    Settings::reset();
    settings()->unpack(record.map);
    EXPECT_STREQ(settings()->platformSpecificValue("Android", "adNetworkOrder"), "admob,unity");
    EXPECT_STREQ(settings()->platformSpecificValue("iOS", "adNetworkOrder"), "unity");
    EXPECT_EQ(settings()->platformSpecificValue("Unknown", "adNetworkOrder"), nullptr);
    EXPECT_EQ(settings()->platformSpecificValue("iOS", "missing"), nullptr);
}

// A record holding only "platformSpecificValues", written with the library directly:
// (platform index, [(key index, text)]) pairs.
std::string platformValuesRecord(const std::vector<std::pair<int, std::vector<std::pair<int, std::string>>>>& platforms)
{
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    // The outer map holds one entry, keyed by the index of platformSpecificValues. Its value maps
    // a platform index to an inner map of key index to text. Each pack_map count is written before
    // its entries, so it must equal the size of the loop that follows.
    packer.pack_map(1);
    packer.pack(VqMessagePack::installedKeyIndex("platformSpecificValues"));
    packer.pack_map(static_cast<uint32_t>(platforms.size()));
    for (const auto& [platform, values] : platforms) {
        packer.pack(platform);
        packer.pack_map(static_cast<uint32_t>(values.size()));
        for (const auto& [key, text] : values) {
            packer.pack(key);
            packer.pack(text);
        }
    }
    // Returns the raw bytes so that recordFromBytes parses them the way it parses a file.
    return std::string(buffer.data(), buffer.size());
}

// Platform 9999 and key 9999 have no installed name. Those entries are expected to be dropped,
// while valid entries next to them, even in the same inner map, still load.
TEST_F(GeneralSettingsTest, PlatformValuesUnderUnknownKeyIndicesAreSkipped)
{
    // The platform and key names are installed as extra keys so they have indices to write.
    installKeysFor({settings().get()}, {"Android", "iOS", "adNetworkOrder"});
    const int android = VqMessagePack::installedKeyIndex("Android");
    const int ios = VqMessagePack::installedKeyIndex("iOS");
    const int order = VqMessagePack::installedKeyIndex("adNetworkOrder");
    const PackedRecord record = recordFromBytes(
        platformValuesRecord({{android, {{order, "admob"}}}, {9999, {{order, "lost"}}}, {ios, {{9999, "x"}, {order, "unity"}}}}));

    settings()->unpack(record.map);
    EXPECT_STREQ(settings()->platformSpecificValue("Android", "adNetworkOrder"), "admob");
    EXPECT_STREQ(settings()->platformSpecificValue("iOS", "adNetworkOrder"), "unity");
}

// Neither an empty platformSpecificValues map nor a record without that entry clears the values
// that were set earlier.
TEST_F(GeneralSettingsTest, ARecordWithoutPlatformValuesKeepsThePresentOnes)
{
    setPlatformValues({{"iOS", "adNetworkOrder", "unity"}});
    installKeysFor({settings().get()});
    const PackedRecord empty = recordFromBytes(platformValuesRecord({}));
    settings()->unpack(empty.map);
    EXPECT_STREQ(settings()->platformSpecificValue("iOS", "adNetworkOrder"), "unity");
    const PackedRecord none = recordFromBytes(std::string(1, '\x80'));
    settings()->unpack(none.map);
    EXPECT_STREQ(settings()->platformSpecificValue("iOS", "adNetworkOrder"), "unity");
}

// The packed record carries Gravity as a float pair, yet gravity.y stays at -50. Only
// initWithDictionary, whose entries hold a value text, changes the physics defaults. Each call
// passes one attribute, and later calls leave the earlier results in place.
TEST_F(GeneralSettingsTest, OnlyTheDictionaryFormReadsPhysicsDefaults)
{
    auto form = [](const char* name, const char* value) {
        CCDictionary* record = CCDictionary::create();
        record->setObject(CCString::create(value), "value");
        CCDictionary* dictionary = CCDictionary::create();
        dictionary->setObject(record, name);
        return dictionary;
    };
    installKeysFor({settings().get()}, {"Gravity"});
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_map(1);
    packer.pack(VqMessagePack::installedKeyIndex("Gravity"));
    packer.pack_map(1);
    packer.pack(VqMessagePack::installedKeyIndex("value"));
    packer.pack(std::vector<float>{1.0f, 2.0f});
    const PackedRecord record = recordFromBytes(std::string(buffer.data(), buffer.size()));
    settings()->unpack(record.map);
    EXPECT_EQ(settings()->physicsDefaults().gravity.y, -50.0f) << "model files keep the defaults";

    // The brace pair is read as x then y, so {1,2} gives x 1 and y 2.
    settings()->initWithDictionary(form("Gravity", "{1,2}"));
    settings()->initWithDictionary(form("Game Speed Max", "12.5"));
    settings()->initWithDictionary(form("Forced Movement", "false"));
    // An empty text keeps the prior Jump Timeout of 0.25.
    settings()->initWithDictionary(form("Jump Timeout", ""));
    const VqPhysicsDefaults& physics = settings()->physicsDefaults();
    EXPECT_EQ(physics.gravity.x, 1.0f);
    EXPECT_EQ(physics.gravity.y, 2.0f);
    EXPECT_EQ(physics.gameSpeedMax, 12.5f);
    EXPECT_FALSE(physics.forcedMovement);
    EXPECT_EQ(physics.jumpTimeout, 0.25f) << "an empty text keeps the value";
}

// A match needs the platform, group and id to agree. Of the two identical Android/ads/admob
// children, the one added first is returned.
TEST_F(GeneralSettingsTest, FindSdkTakesTheFirstChildMatchingAllThreeTexts)
{
    auto sdk = [](const char* platform, const char* group, const char* id) {
        auto model = VqModelController::createModel<VqModelSdk>();
        model->attributeOfClass<VqAttributeString>("Platform")->setValue(platform, true);
        model->attributeOfClass<VqAttributeString>("GroupId")->setValue(group, true);
        model->attributeOfClass<VqAttributeString>("SdkId")->setValue(id, true);
        settings()->addChild(model, true);
        return model;
    };
    sdk("iOS", "ads", "admob");
    auto first = sdk("Android", "ads", "admob");
    sdk("Android", "ads", "admob");
    sdk("Android", "other", "unity");
    EXPECT_EQ(settings()->findSdk("Android", "ads", "admob"), first);
    EXPECT_EQ(settings()->findSdk("Android", "ads", "unity"), nullptr);
    EXPECT_EQ(settings()->findSdk("Unknown", "ads", "admob"), nullptr);
}

} // namespace
