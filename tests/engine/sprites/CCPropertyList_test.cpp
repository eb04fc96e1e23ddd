/*
 * Checks the property-list reader, which turns XML text into dictionaries, arrays and strings. One
 * well-formed document carries every supported value kind and must read back with its values and
 * key order intact. A set of malformed inputs must each return null and leave a non-empty reason
 * in the error string. The file loader must log the file's name to stderr and return null when the
 * root is not a dictionary or the file is missing.
 */
#include "CleanRun.h"
#include "TempDir.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "support/CCPropertyList.h"

#include <gtest/gtest.h>

namespace {

// Adapts the byte-pointer interface to std::string; the length comes from size(), so the reader is
// never asked to find a terminator.
CCObject* parse(const std::string& text, std::string& error)
{
    return CCPropertyList::parse(reinterpret_cast<const unsigned char*>(text.data()), text.size(), error);
}

using PropertyListTest = CleanRunTest;

TEST_F(PropertyListTest, ReadsEveryValueKindInOrder)
{
    const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>a &amp; b</string>
    <!-- a comment between entries -->
    <key>count</key><integer>-12</integer>
    <key>ratio</key><real>2.5</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>empty</key><string></string>
    <key>list</key><array><string>x</string><dict><key>k</key><integer>1</integer></dict></array>
</dict>
</plist>)";
    std::string error;
    // dynamic_cast gives null both when parsing fails and when the root is some other kind, and
    // the assertion prints the reader's reason for the first case.
    auto* root = dynamic_cast<CCDictionary*>(parse(text, error));
    ASSERT_NE(root, nullptr) << error;
    EXPECT_EQ(root->valueForKey("name")->getString(), "a & b");
    EXPECT_EQ(root->valueForKey("count")->intValue(), -12);
    EXPECT_FLOAT_EQ(root->valueForKey("ratio")->floatValue(), 2.5f);
    EXPECT_TRUE(root->valueForKey("on")->boolValue());
    // A true element reads back as 1 through intValue as well as through boolValue.
    EXPECT_EQ(root->valueForKey("on")->intValue(), 1);
    EXPECT_FALSE(root->valueForKey("off")->boolValue());
    // An empty string element still creates an entry; it is not dropped as absent.
    ASSERT_NE(root->stringForKey("empty"), nullptr);
    const auto keys = root->allKeys();
    // The first key is "name" and the last is "list", so allKeys follows document order and the
    // XML comment between entries adds nothing.
    EXPECT_EQ(static_cast<CCString*>(keys->objectAtIndex(0))->getString(), "name");
    EXPECT_EQ(static_cast<CCString*>(keys->lastObject())->getString(), "list");
    auto* list = dynamic_cast<CCArray*>(root->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2u);
    auto* inner = dynamic_cast<CCDictionary*>(list->objectAtIndex(1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->valueForKey("k")->intValue(), 1);
}

TEST_F(PropertyListTest, MalformedListsGiveAReason)
{
    std::string deep;
    // i runs from 0 to kMaxDepth + 1 inclusive, so the nesting is kMaxDepth + 2 arrays deep; with
    // a limit of 3 that would be 5 levels, two past the limit.
    for (int i = 0; i <= CCPropertyList::kMaxDepth + 1; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i <= CCPropertyList::kMaxDepth + 1; ++i) {
        deep += "</array>";
    }
    const std::string cases[] = {
        "<plist><dict><key>a</key>",                        // not well-formed
        "<plist></plist>",                                  // no value
        "<plist><dict><key>a</key></dict></plist>",         // key without value
        "<plist><dict><string>a</string></dict></plist>",   // value without key
        "<plist><dict><key>d</key><date>x</date></dict></plist>", // unsupported kind
        deep,
    };
    for (const std::string& text : cases) {
        std::string error;
        // Every malformed case must fail both ways: null result and a reason.
        EXPECT_EQ(parse(text, error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(PropertyListTest, FilesWhoseRootIsNotADictionaryAreLogged)
{
    TempDir dir;
    const auto arrayFile = dir.write("array.plist", "<plist><array/></plist>");
    const auto missing = dir.path() / "missing.plist";
    // The same checks cover a root that is an array and a file that does not exist; either must
    // name the file in the log.
    for (const auto& file : {arrayFile, missing}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(CCPropertyList::dictionaryWithContentsOfFile(file.string()), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(file.filename().string()), std::string::npos);
    }
}

} // namespace
