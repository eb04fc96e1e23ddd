/*
 * Tests the global key table that maps key names to integer indices, and the `VqMessagePack`
 * indexed map that writes and reads typed values under those indices. Also covered: collecting
 * mode, which records names instead of writing, and `unpackModelObject`, which reads one object at
 * an offset and must reject broken input. The key table and collecting mode are shared static
 * state, so the fixture clears them before every test. Writers need a name installed in the table.
 * Lookups via `keyIndex` also accept a few reserved names at fixed indices while no other name
 * holds those indices.
 */
#include "model/VqKeyName.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

using namespace model_test;

namespace {

// A key name is made on purpose: text never turns into one unseen (taking the name
// pool's lock) where a name made once is expected.
static_assert(!std::is_convertible_v<const char*, VqKeyName>);
static_assert(!std::is_convertible_v<std::string, VqKeyName>);
static_assert(!std::is_convertible_v<std::string_view, VqKeyName>);

// Every test starts without a key list.
class KeyTableTest : public CleanRunTest {};

// Reserved names resolve without being installed only while no installed name holds their index.
// For example, "id" gives 42 on an empty table but -1 once "Speed" holds 42. An installed name
// always takes its installed index.
TEST_F(KeyTableTest, ReservedNamesResolveOnlyWhileTheirIndexIsFree)
{
    struct Case {
        const char* what;
        std::unordered_map<std::string, int> keys;
        const char* name;
        int expected;
    };
    const Case cases[] = {
        {"empty table", {}, "id", 42},
        {"empty table", {}, "Class Name", 33},
        {"empty table", {}, "value", 10},
        {"empty table", {}, "User ID", 50},
        {"empty table", {}, "Name", -1},
        {"another name holds 42", {{"Speed", 42}}, "id", -1},
        {"another name holds 42", {{"Speed", 42}}, "value", 10},
        {"installed", {{"id", 3}}, "id", 3},
        {"installed elsewhere", {{"Name", 7}}, "Name", 7},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty table, so entries from one case cannot affect the next.
        VqMessagePack::clearKeys();
        VqMessagePack::setKeys(c.keys);
        EXPECT_EQ(VqMessagePack::keyIndex(c.name), c.expected) << c.what << ": " << c.name;
    }
}

TEST_F(KeyTableTest, WritersNeedInstalledNamesAndUnknownIndicesThrow)
{
    EXPECT_THROW(
        {
            try {
                // Unlike `keyIndex`, `requireKeyIndex` does not fall back to reserved names, so
                // "id" fails on an empty table.
                VqMessagePack::requireKeyIndex("id");
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "A key is not present") << "no reserved fall-back for writers";
                throw;
            }
        },
        std::runtime_error);
    // Two names may share one index; the writer index for a name is still found.
    VqMessagePack::setKeys({{"Speed", 4}, {"Other", 4}});
    EXPECT_EQ(VqMessagePack::requireKeyIndex("Speed"), 4);
    EXPECT_NO_THROW(VqMessagePack::keyName(4));
    try {
        // An index no name holds throws from the underlying map lookup.
        VqMessagePack::keyName(5);
        FAIL() << "an unknown index must throw";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid unordered_map<K, T> key");
    }
}

TEST_F(KeyTableTest, SettersWriteTheTypedObjectsAndKeepAKeysFirstValue)
{
    VqMessagePack::setKeys(testKeys());
    msgpack::zone zone;
    VqMessagePack map(&zone);
    map.set(VqKeyName("Number"), -5);
    map.set(VqKeyName("Count"), 0);
    map.set(VqKeyName("Speed"), 1.5f);
    map.set(VqKeyName("Flag"), true);
    map.set(VqKeyName("Name"), std::string("abc"));
    map.set(VqKeyName("Text"), "xyz");
    // A second write to "Number" is ignored, so the stored value stays -5.
    map.set(VqKeyName("Number"), 99);

    // Each setter must choose the packed type from the C++ type, for example a negative `int` as
    // `NEGATIVE_INTEGER` and `0` as `POSITIVE_INTEGER`.
    const auto typeOf = [&](const char* name) { return map.find(VqKeyName(name))->type; };
    EXPECT_EQ(typeOf("Number"), msgpack::type::NEGATIVE_INTEGER);
    EXPECT_EQ(map.find(VqKeyName("Number"))->as<int>(), -5) << "the first value of a key stays";
    EXPECT_EQ(typeOf("Count"), msgpack::type::POSITIVE_INTEGER);
    EXPECT_EQ(typeOf("Speed"), msgpack::type::FLOAT32);
    EXPECT_EQ(typeOf("Flag"), msgpack::type::BOOLEAN);
    EXPECT_EQ(map.find(VqKeyName("Name"))->as<std::string>(), "abc");
    EXPECT_EQ(map.find(VqKeyName("Text"))->as<std::string>(), "xyz");
    EXPECT_EQ(map.find(VqKeyName("Point")), nullptr);
}

TEST_F(KeyTableTest, AMapWithoutZoneRefusesEveryWriteEvenWhileCollecting)
{
    VqMessagePack::setKeys(testKeys());
    VqMessagePack reading;
    // A default-built map has no zone to allocate in, so every write throws.
    EXPECT_THROW(reading.set(VqKeyName("id"), 1u), std::logic_error);
    VqMessagePack::setCollectingKeys(true);
    try {
        // The zone check comes before collecting, so even in collecting mode nothing is recorded.
        reading.set(VqKeyName("id"), 1u);
        FAIL() << "no zone must throw before collecting";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Zone not set");
    }
    EXPECT_TRUE(VqMessagePack::collectedKeys().empty());
}

TEST_F(KeyTableTest, CollectingRecordsNamesWithoutWritingOrNeedingIndices)
{
    msgpack::zone zone;
    VqMessagePack map(&zone);
    VqMessagePack::setCollectingKeys(true);
    // In collecting mode a name needs no installed index, and nothing is written to the map.
    map.set(VqKeyName("Not In Any List"), 3);
    map.set(VqKeyName("Other"), std::vector<unsigned>{1, 2});
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(VqMessagePack::collectedKeys(), (std::set<std::string>{"Not In Any List", "Other"}));
    // `clearKeys` also switches collecting off and drops the collected names.
    VqMessagePack::clearKeys();
    EXPECT_FALSE(VqMessagePack::isCollectingKeys());
    EXPECT_TRUE(VqMessagePack::collectedKeys().empty());
}

TEST_F(KeyTableTest, NestedMapsAndValueFormsSurviveBytes)
{
    VqMessagePack::setKeys(testKeys());
    PackedRecord record = roundTrip([](VqMessagePack& map) {
        // The nested map allocates in the parent's zone, so its objects live as long as the
        // parent's.
        VqMessagePack nested(&map.zone());
        nested.set(VqKeyName("value"), CCPoint(1.5f, -2.0f));
        map.set(VqKeyName("Point"), nested);
        map.set(VqKeyName("Rect"), CCRect(1, 2, 3, 4));
        map.set(VqKeyName("Map"), std::unordered_map<std::string, std::string>{{"a", "b"}});
        map.set(VqKeyName("children"), std::vector<unsigned>{7, 8});
        map.set(VqKeyName("Other"), std::vector<CCPoint>{{1, 2}, {3, 4}});
    });
    // A reading map needs no zone; it is only filled by `read`.
    VqMessagePack nested;
    ASSERT_TRUE(record.map.read(VqKeyName("Point"), nested));
    CCPoint point;
    ASSERT_TRUE(nested.read(VqKeyName("value"), point));
    EXPECT_EQ(point, CCPoint(1.5f, -2.0f));
    CCRect rect;
    ASSERT_TRUE(record.map.read(VqKeyName("Rect"), rect));
    EXPECT_EQ(rect, CCRect(1, 2, 3, 4));
    std::unordered_map<std::string, std::string> texts;
    ASSERT_TRUE(record.map.read(VqKeyName("Map"), texts));
    EXPECT_EQ(texts.at("a"), "b");
    std::vector<unsigned> ids;
    ASSERT_TRUE(record.map.read(VqKeyName("children"), ids));
    EXPECT_EQ(ids, (std::vector<unsigned>{7, 8}));
    std::vector<CCPoint> points;
    ASSERT_TRUE(record.map.read(VqKeyName("Other"), points));
    EXPECT_EQ(points, (std::vector<CCPoint>{{1, 2}, {3, 4}}));
}

TEST_F(KeyTableTest, WrongShapesGiveTheLibrarysTypeError)
{
    VqMessagePack::setKeys(testKeys());
    RawMap raw;
    // Each entry has the wrong shape for the type read below: three numbers for a point or a
    // rectangle, an integer for a boolean, a value too large for `int`, an integer for a text.
    raw.add("Point", std::vector<float>{1, 2, 3})
        .add("Rect", std::vector<float>{1, 2, 3})
        .add("Flag", 1)
        .add("Number", 3000000000u)
        .add("Text", 5);
    PackedRecord record = raw.record();
    CCPoint point;
    CCRect rect;
    bool flag = false;
    int number = 0;
    std::string text;
    EXPECT_THROW(record.map.read(VqKeyName("Point"), point), msgpack::type_error);
    EXPECT_THROW(record.map.read(VqKeyName("Rect"), rect), msgpack::type_error);
    EXPECT_THROW(record.map.read(VqKeyName("Flag"), flag), msgpack::type_error) << "booleans only from booleans";
    EXPECT_THROW(record.map.read(VqKeyName("Number"), number), msgpack::type_error) << "ints must fit";
    EXPECT_THROW(record.map.read(VqKeyName("Text"), text), msgpack::type_error);

    VqMessagePack notAMap;
    // Converting something that is not a map into an indexed map fails with the same library
    // error.
    EXPECT_THROW(msgpackConvertIndexedMap(msgpack::object(3), notAMap), msgpack::type_error);
}

TEST_F(KeyTableTest, ARepeatedKeyInAFileKeepsItsFirstValue)
{
    VqMessagePack::setKeys(testKeys());
    RawMap raw;
    // "Number" appears twice in the file.
    raw.add("Number", 1).add("Count", 5).add("Number", 2);
    PackedRecord record = raw.record();
    int number = 0;
    ASSERT_TRUE(record.map.read(VqKeyName("Number"), number));
    EXPECT_EQ(number, 1);
    // The repeat is dropped on reading, leaving two distinct keys.
    EXPECT_EQ(record.map.entries().size(), 2u);
}

// Files from other writers need not list keys in index order: every key is found, the
// entries come out in index order, and a repeat still keeps its first value.
TEST_F(KeyTableTest, KeysInAnyOrderAreAllFoundAndARepeatKeepsItsFirstValue)
{
    VqMessagePack::setKeys(testKeys());
    std::vector<std::string> names{"Number", "Count", "Speed", "Flag", "Name", "Text"};
    // Sorting by descending index makes the file list its keys in reverse index order.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return VqMessagePack::keyIndex(a) > VqMessagePack::keyIndex(b);
    });
    RawMap raw;
    for (std::size_t i = 0; i < names.size(); ++i) {
        raw.add(names[i], static_cast<int>(i));
    }
    // Repeats of the last and first names come at the end, and their values 100 and 200 must be
    // ignored.
    raw.add(names.back(), 100).add(names.front(), 200);
    PackedRecord record = raw.record();

    ASSERT_EQ(record.map.entries().size(), names.size());
    // Whatever order the file used, the entries read back are ordered by index.
    EXPECT_TRUE(std::is_sorted(record.map.entries().begin(), record.map.entries().end(),
                               [](const auto& a, const auto& b) { return a.first < b.first; }));
    for (std::size_t i = 0; i < names.size(); ++i) {
        int value = -1;
        ASSERT_TRUE(record.map.read(VqKeyName(names[i]), value)) << names[i];
        EXPECT_EQ(value, static_cast<int>(i)) << names[i];
    }
}

// Builds a string from raw byte values, so zero and high bytes are kept as they are.
std::string bytes(std::initializer_list<unsigned char> list)
{
    return std::string(list.begin(), list.end());
}

TEST(ModelObjectUnpack, HostileOrBrokenBytesEndInAnErrorNotAnAllocation)
{
    struct Case {
        const char* what;
        std::string data;
    };
    // The forty repeated bytes closed by one more form the deep-nesting case.
    std::string deep(40, '\x91');
    deep.push_back('\x01');
    const Case cases[] = {
        {"array header claiming 4 G elements", bytes({0xdd, 0xff, 0xff, 0xff, 0xff, 0x01})},
        {"map header claiming 4 G pairs", bytes({0xdf, 0xff, 0xff, 0xff, 0xff, 0x01, 0x02})},
        {"string longer than the input", bytes({0xdb, 0x7f, 0xff, 0xff, 0xff, 'a'})},
        {"truncated map", bytes({0x82, 0x01, 0x02, 0x03})},
        {"extension type", bytes({0xd4, 0x01, 0x02})},
        {"nesting deeper than any model", deep},
        {"reserved byte", bytes({0xc1})},
    };
    for (const Case& c : cases) {
        // Each case reads from the start of its own input.
        std::size_t offset = 0;
        EXPECT_THROW(unpackModelObject(c.data.data(), c.data.size(), offset), msgpack::unpack_error) << c.what;
    }
}

TEST(ModelObjectUnpack, ConsecutiveObjectsAdvanceTheOffset)
{
    const std::string data = bytes({0x81, 0x01, 0x02, 0xc0});
    std::size_t offset = 0;
    msgpack::object_handle first = unpackModelObject(data.data(), data.size(), offset);
    EXPECT_EQ(first.get().type, msgpack::type::MAP);
    // The offset moves past the first object, to 3 here, so the next call reads the object that
    // follows.
    EXPECT_EQ(offset, 3u);
    EXPECT_EQ(unpackModelObject(data.data(), data.size(), offset).get().type, msgpack::type::NIL);
    EXPECT_EQ(offset, data.size());
}

} // namespace
