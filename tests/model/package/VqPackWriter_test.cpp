// The package writer (tools/vqpack) as the player's start-up load needs it: the reserved
// key lines, the general settings readable with those keys alone, files numbered per
// class, media under their id names, and clear refusals of descriptions it cannot write.
#include "model/VqKeysPack.h"

#include "TempDir.h"
#include "VqPackRunner.h"

#define MSGPACK_NO_BOOST
#include <msgpack.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds `count` float attributes as JSON members, each starting with a comma so the text can
// follow the "Name" member. A count of 0 gives an empty string.
std::string manyAttributes(int count)
{
    std::string attributes;
    for (int i = 0; i < count; ++i) {
        attributes += ", \"Attribute " + std::to_string(i) + "\": {\"type\": \"float\", \"value\": " + std::to_string(i) + "}";
    }
    return attributes;
}

// A game with general settings id 7 carrying the given User ID, and screen 8 holding 7 as a child,
// a Music reference to 9 and a follow of attribute UI on model 7. These supply the used names that
// the key-list test expects once each.
std::string gameWith(const std::string& userId, const std::string& extraAttributes)
{
    return R"({"models": {"VqModelGeneralSettings": [{"id": 7, "attributes": {"User ID": ")" + userId +
           R"(", "Name": "Keys")" + extraAttributes + R"(}}],
      "VqModelScreen": [{"id": 8, "children": [7], "references": {"Music": 9},
                         "follows": {"UI": {"model": 7, "attribute": "UI"}}}]}})";
}

std::vector<std::string> writtenKeyNames(const fs::path& data, const std::string& userId)
{
    // Reads Keys.pack back the way the player does: descramble with the same user id, then split
    // into indexed names.
    return readKeyIndex(descrambleKeys(vqpack::readBytes(data / "Keys.pack"), userId));
}

TEST(VqPackWriter, KeyListHasTheReservedNamesOnTheirLinesAndEveryUsedNameOnce)
{
    const struct {
        const char* what;
        std::string userId;
        int extraAttributes;
    } cases[] = {{"fewer names than reserved lines", "user-1", 0}, {"many more names", "\xc3\xa9l\xc3\xa8ve", 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string extra = manyAttributes(c.extraAttributes);
        ASSERT_EQ(vqpack::run(dir.path() / "out", gameWith(c.userId, extra)), 0);
        const std::vector<std::string> names = writtenKeyNames(dir.path() / "out/data", c.userId);

        // The reserved names sit at fixed indices however many names the game uses. More than 50
        // lines must exist so that index 50 can be read.
        ASSERT_GT(names.size(), 50u);
        EXPECT_EQ(names[10], "value");
        EXPECT_EQ(names[33], "Class Name");
        EXPECT_EQ(names[42], "id");
        EXPECT_EQ(names[50], "User ID");
        std::vector<std::string> used = {"Name", "children", "Music", "UI", "connectedModelId", "attributeName"};
        for (int i = 0; i < c.extraAttributes; ++i) {
            used.push_back("Attribute " + std::to_string(i));
        }
        // Only the case with typed attributes expects these two names in the list.
        if (c.extraAttributes > 0) {
            used.insert(used.end(), {"variableValue", "isEmpty"});
        }
        for (const std::string& name : used) {
            EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
        }
        // An empty entry means readKeyIndex met a repeated line, so the writer must write each
        // name exactly once.
        EXPECT_EQ(std::count(names.begin(), names.end(), std::string()), 0) << "a repeated line";
    }
}

// Those fixed indices are enough to read the general settings. The record is a msgpack map keyed
// by name index: 42 holds the id, 33 the class name, and 50 a nested map whose key 10 holds the
// User ID.
TEST(VqPackWriter, GeneralSettingsReadWithTheReservedIndicesAlone)
{
    TempDir dir;
    ASSERT_EQ(vqpack::run(dir.path() / "out", gameWith("first read", "")), 0);
    const auto bytes = vqpack::readBytes(dir.path() / "out/data/VqModelGeneralSettings.0.attributes.pack");
    const msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto record = handle.get().as<std::map<int, msgpack::object>>();

    EXPECT_EQ(record.at(42).as<unsigned>(), 7u);
    EXPECT_EQ(record.at(33).as<std::string>(), "VqModelGeneralSettings");
    EXPECT_EQ((record.at(50).as<std::map<int, std::string>>().at(10)), "first read");
}

// Screens with no "file" go to file 0, so ids 2, 3, 4 and 5 land in files 0, 2, 1 and 1. That
// gives three numbered screen files.
TEST(VqPackWriter, FilesAreNumberedPerClassEachWithItsConnectionsAndMediaGoUnderIdNames)
{
    TempDir dir;
    dir.write("media/hero.png", "hero image");
    dir.write("media/icon.ico", "icon");
    const std::string game = R"({"models": {
        "VqModelGeneralSettings": [{"id": 1}],
        "VqModelScreen": [{"id": 2}, {"id": 3, "file": 2}, {"id": 4, "file": 1}, {"id": 5, "file": 1}],
        "VqModelSprite": [{"id": 9, "media": {"image": "media/hero.png"}}]},
      "files": {"icon.ico": "media/icon.ico"}})";
    ASSERT_EQ(vqpack::run(dir.path() / "game", game), 0);

    std::set<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "game")) {
        if (entry.is_regular_file()) {
            written.insert(fs::relative(entry.path(), dir.path() / "game").string());
        }
    }
    // The sprite's image is copied under a name built from class and id, keeping the source
    // extension. The "files" map copies the icon to the output root. The set comparison also
    // proves that nothing else was written.
    std::set<std::string> expected = {"data/Keys.pack", "data/images/VqModelSprite_ID9.png", "icon.ico"};
    for (const char* file : {"VqModelGeneralSettings.0", "VqModelScreen.0", "VqModelScreen.1", "VqModelScreen.2",
                             "VqModelSprite.0"}) {
        // Each numbered file is written as a pair: attributes and connections.
        expected.insert(std::string("data/") + file + ".attributes.pack");
        expected.insert(std::string("data/") + file + ".connections.pack");
    }
    EXPECT_EQ(written, expected);
    const auto image = vqpack::readBytes(dir.path() / "game/data/images/VqModelSprite_ID9.png");
    EXPECT_EQ(std::string(image.begin(), image.end()), "hero image");
}

TEST(VqPackWriter, RefusesDescriptionsItCannotWrite)
{
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{models"},
        {"a gap in file numbers", R"({"models": {"VqModelFont": [{"id": 1}, {"id": 2, "file": 2}]}})"},
        {"an unknown attribute type", R"({"models": {"VqModelFont": [{"id": 1, "attributes": {"A": {"type": "vector"}}}]}})"},
        {"a bare number", R"({"models": {"VqModelFont": [{"id": 1, "attributes": {"A": 3}}]}})"},
        {"an int out of range", R"({"models": {"VqModelFont": [{"id": 1, "attributes": {"A": {"type": "int", "value": 2147483648}}}]}})"},
        {"a key name with a line feed", R"({"models": {"VqModelFont": [{"id": 1, "attributes": {"A\nB": "x"}}]}})"},
        {"an attribute named like a model map key", R"({"models": {"VqModelFont": [{"id": 1, "attributes": {"id": "x"}}]}})"},
        {"an id out of range", R"({"models": {"VqModelFont": [{"id": -1}]}})"},
        {"a class name that is no file name", R"({"models": {"../Font": [{"id": 1}]}})"},
        {"a misspelt field", R"({"models": {"VqModelFont": [{"id": 1, "atributes": {}}]}})"},
        {"media outside the output folder", R"({"files": {"../escape.png": "x.png"}})"},
        {"missing media", R"({"models": {"VqModelSprite": [{"id": 1, "media": {"image": "none.png"}}]}})"},
        {"platform values outside the general settings",
         R"({"models": {"VqModelFont": [{"id": 1, "platformSpecificValues": {"iOS": {"k": "v"}}}]}})"},
        {"a platform value that is no text",
         R"({"models": {"VqModelGeneralSettings": [{"id": 1, "platformSpecificValues": {"iOS": {"k": 3}}}]}})"},
        {"an empty platform name",
         R"({"models": {"VqModelGeneralSettings": [{"id": 1, "platformSpecificValues": {"": {"k": "v"}}}]}})"},
    };
    for (const auto& [what, description] : cases) {
        TempDir dir;
        // Status 2 marks a refused description. The escape.png check proves that the ../ media
        // target left nothing outside the output folder.
        EXPECT_EQ(vqpack::run(dir.path() / "out", description), 2) << what;
        EXPECT_FALSE(fs::exists(dir.path() / "escape.png")) << what;
    }
}

} // namespace
