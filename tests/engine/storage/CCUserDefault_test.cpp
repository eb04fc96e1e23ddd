#include "storage/CCUserDefault.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class UserDefaultTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        CCUserDefault::setStoreDirectory(dataHome() / "VqPlayer" / "Game-12345678");
    }

    static CCUserDefault* store() { return CCUserDefault::sharedUserDefault(); }
    static fs::path file() { return CCUserDefault::getXMLFilePath(); }
    static fs::path sibling(const char* suffix) { return file().string() + suffix; }
    static void reload() { CCUserDefault::purgeSharedUserDefault(); }

    // Saves the value "first" and then "second" under "progress", so the store file
    // holds "second" and its backup "first".
    static void saveTwoGenerations()
    {
        store()->setStringForKey("progress", "first");
        ASSERT_TRUE(store()->flush());
        store()->setStringForKey("progress", "second");
        ASSERT_TRUE(store()->flush());
    }
};

TEST_F(UserDefaultTest, EveryTypeRoundTripsThroughTheFile)
{
    const std::string awkwardKey = "gameId[7]_VqP_Scores";
    const std::string markupText = "a&b<c>\"d' ;:%s";
    const std::string layoutText = "line\nbreak\ttab  two blanks\r\n";
    const std::string unicodeText = "caf\xc3\xa9 \xe2\x9c\x93";

    store()->setBoolForKey("yes", true);
    store()->setBoolForKey("no", false);
    store()->setIntegerForKey("min", INT_MIN);
    store()->setIntegerForKey("max", INT_MAX);
    store()->setFloatForKey("float", 0.1f);
    store()->setFloatForKey("tiny", 1e-38f);
    store()->setDoubleForKey("double", 0.1);
    store()->setDoubleForKey("huge", -1.7976931348623157e308);
    store()->setStringForKey(awkwardKey, markupText);
    store()->setStringForKey("key with \"quotes\" & <marks>", layoutText);
    store()->setStringForKey("unicode", unicodeText);
    store()->setStringForKey("empty", "");
    ASSERT_TRUE(store()->flush());
    reload();

    EXPECT_TRUE(store()->getBoolForKey("yes"));
    EXPECT_FALSE(store()->getBoolForKey("no", true));
    EXPECT_EQ(store()->getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store()->getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store()->getFloatForKey("float"), 0.1f);
    EXPECT_EQ(store()->getFloatForKey("tiny"), 1e-38f);
    EXPECT_EQ(store()->getDoubleForKey("double"), 0.1);
    EXPECT_EQ(store()->getDoubleForKey("huge"), -1.7976931348623157e308);
    EXPECT_EQ(store()->getStringForKey(awkwardKey), markupText);
    EXPECT_EQ(store()->getStringForKey("key with \"quotes\" & <marks>"), layoutText);
    EXPECT_EQ(store()->getStringForKey("unicode"), unicodeText);
    EXPECT_EQ(store()->getStringForKey("empty", "default"), "");
}

TEST_F(UserDefaultTest, KeysAreStoredAsAttributeValues)
{
    store()->setIntegerForKey("gameId[7]_VqP_Scores", 12);
    ASSERT_TRUE(store()->flush());
    EXPECT_NE(readFile(file()).find(R"(<entry key="gameId[7]_VqP_Scores" type="int" value="12" />)"),
              std::string::npos)
        << readFile(file());
}

TEST_F(UserDefaultTest, AbsentOrUnreadableValuesGiveTheDefault)
{
    store()->setStringForKey("word", "abc");
    store()->setStringForKey("number text", "42");
    store()->setIntegerForKey("number", 42);
    store()->setStringForKey("one", "1");
    store()->setStringForKey("too big", "99999999999");

    EXPECT_EQ(store()->getIntegerForKey("absent", 7), 7);
    EXPECT_EQ(store()->getStringForKey("absent", "x"), "x");
    EXPECT_EQ(store()->getIntegerForKey("word", 7), 7);
    EXPECT_EQ(store()->getIntegerForKey("too big", 7), 7);
    EXPECT_EQ(store()->getDoubleForKey("word", 2.5), 2.5);
    EXPECT_TRUE(store()->getBoolForKey("one", true));
    EXPECT_EQ(store()->getIntegerForKey("number text"), 42);
    EXPECT_EQ(store()->getStringForKey("number"), "42");
    EXPECT_EQ(store()->getDoubleForKey("number"), 42.0);
}

TEST_F(UserDefaultTest, OnlyFlushWrites)
{
    store()->setIntegerForKey("kept", 1);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("kept", 2);
    store()->setIntegerForKey("unflushed", 3);
    EXPECT_EQ(store()->getIntegerForKey("kept"), 2);
    reload();
    EXPECT_EQ(store()->getIntegerForKey("kept"), 1);
    EXPECT_EQ(store()->getIntegerForKey("unflushed", -1), -1);
}

TEST_F(UserDefaultTest, EachFlushKeepsThePreviousFileAsBackup)
{
    saveTwoGenerations();
    EXPECT_NE(readFile(file()).find("second"), std::string::npos);
    EXPECT_NE(readFile(sibling(".bak")).find("first"), std::string::npos);
    EXPECT_FALSE(fs::exists(sibling(".tmp")));
}

TEST_F(UserDefaultTest, UnparsableStoreIsKeptAsideAndTheBackupUsed)
{
    const std::string validDocument = R"(<?xml version="1.0"?><userDefault><entry key="a" type="int" value="1" /></userDefault>)";
    const std::string damaged[] = {
        "",
        "not xml at all",
        validDocument.substr(0, validDocument.size() / 2),
        validDocument.substr(0, validDocument.size() - 3),
        R"(<otherRoot><entry key="progress" type="string" value="x" /></otherRoot>)",
        std::string("\0\0\0\0", 4),
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        saveTwoGenerations();
        writeFile(file(), bytes);
        reload();

        EXPECT_EQ(store()->getStringForKey("progress"), "first");
        EXPECT_EQ(readFile(sibling(".corrupt")), bytes);
        // The backup is back in place, so a crash before the next flush loses nothing.
        reload();
        EXPECT_EQ(store()->getStringForKey("progress"), "first");
        CCUserDefault::resetStore();
    }
}

TEST_F(UserDefaultTest, StartsEmptyWhenStoreAndBackupAreBothUnusable)
{
    saveTwoGenerations();
    writeFile(file(), "<userDefault>");
    writeFile(sibling(".bak"), "garbage");
    reload();

    EXPECT_EQ(store()->getStringForKey("progress", "none"), "none");
    EXPECT_EQ(readFile(sibling(".corrupt")), "<userDefault>");
    EXPECT_EQ(readFile(sibling(".bak.corrupt")), "garbage");
    store()->setStringForKey("progress", "fresh");
    EXPECT_TRUE(store()->flush());
    reload();
    EXPECT_EQ(store()->getStringForKey("progress"), "fresh");
}

TEST_F(UserDefaultTest, ResetRemovesFileAndBackupSoDeletedProgressNeverReturns)
{
    saveTwoGenerations();
    CCUserDefault::resetStore();
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(fs::exists(sibling(".bak")));
    EXPECT_EQ(store()->getStringForKey("progress", "none"), "none");

    store()->setStringForKey("other", "new");
    ASSERT_TRUE(store()->flush());
    writeFile(file(), "torn");
    reload();
    EXPECT_EQ(store()->getStringForKey("progress", "none"), "none");
}

// The saved-progress reset removes only the file the store reports and purges it;
// the backup it leaves behind must never bring the old values back.
TEST_F(UserDefaultTest, RemovingOnlyTheStoreFileAlsoResets)
{
    saveTwoGenerations();
    fs::remove(CCUserDefault::getXMLFilePath());
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(store()->getStringForKey("progress", "none"), "none");

    store()->setStringForKey("other", "new");
    ASSERT_TRUE(store()->flush());
    EXPECT_FALSE(fs::exists(sibling(".bak")));
    writeFile(file(), "torn");
    reload();
    EXPECT_EQ(store()->getStringForKey("progress", "none"), "none");
}

TEST_F(UserDefaultTest, FailedFlushReportsFalseAndKeepsValues)
{
    const fs::path blocker = dataHome() / "not-a-folder";
    writeFile(blocker, "x");
    CCUserDefault::setStoreDirectory(blocker / "store");
    store()->setIntegerForKey("score", 5);
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(store()->getIntegerForKey("score"), 5);
}

TEST_F(UserDefaultTest, LoadedStoreKeepsItsFileUntilPurged)
{
    const fs::path firstFile = file();
    store()->setIntegerForKey("score", 5);
    CCUserDefault::setStoreDirectory(dataHome() / "elsewhere");
    EXPECT_EQ(fs::path(CCUserDefault::getXMLFilePath()), firstFile);
    ASSERT_TRUE(store()->flush());
    EXPECT_TRUE(fs::exists(firstFile));
    reload();
    EXPECT_EQ(fs::path(CCUserDefault::getXMLFilePath()), dataHome() / "elsewhere" / "UserDefault.xml");
}

} // namespace
