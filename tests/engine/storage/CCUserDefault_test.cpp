/*
 * Checks the key-value store. Setters change only memory; flush hands a snapshot to a background
 * writer, and waitForPendingWrite waits for it and reports whether it succeeded. The fixture
 * points the store at a per-test folder, and reload purges the shared instance so the next store()
 * call reads the file again. The tests cover the store's file rules: each write keeps the previous
 * file as ".bak", an unparsable file is moved aside as ".corrupt" and the backup is used, and a
 * reset removes both files. They also cover how snapshots, write failures and purges interact with
 * pending writes.
 */
#include "storage/CCUserDefault.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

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
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the next line runs.
    std::ofstream(path, std::ios::binary) << bytes;
}

class UserDefaultTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // Set in SetUp so every test's store file lands in its own clean data folder.
        CCUserDefault::setStoreDirectory(dataHome() / "VqPlayer" / "Game-12345678");
    }

    static CCUserDefault* store() { return CCUserDefault::sharedUserDefault(); }
    static fs::path file() { return CCUserDefault::getXMLFilePath(); }
    // The suffix is appended to the full file name, giving names such as UserDefault.xml.bak.
    static fs::path sibling(const char* suffix) { return file().string() + suffix; }
    // Only purges; the next store() call creates a new instance that loads from disk.
    static void reload() { CCUserDefault::purgeSharedUserDefault(); }

    // Both answers, so a failure that either reports is seen.
    static bool flushAndWait()
    {
        const bool handedOver = store()->flush();
        // Both calls run before either answer is used, so the wait happens even when flush already
        // reports false.
        const bool written = store()->waitForPendingWrite();
        return handedOver && written;
    }

    // Saves the value "first" and then "second" under "progress", so the store file
    // holds "second" and its backup "first". Each write is waited for: a second flush
    // would otherwise replace a first one not yet written.
    static void saveTwoGenerations()
    {
        store()->setStringForKey("progress", "first");
        ASSERT_TRUE(flushAndWait());
        store()->setStringForKey("progress", "second");
        ASSERT_TRUE(flushAndWait());
    }

    // What the store file holds, read without the store.
    static CCStoreEntries fileEntries() { return ccParseStore(readFile(file())).value_or(CCStoreEntries{}); }
};

TEST_F(UserDefaultTest, EveryTypeRoundTripsThroughTheFile)
{
    // These texts carry XML markup characters, tabs, CR and LF, doubled blanks and multibyte
    // UTF-8, and each must come back byte for byte.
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
    // Not waited for; the purge in reload joins the writer, so the reload sees the finished file.
    ASSERT_TRUE(store()->flush());
    reload();

    EXPECT_TRUE(store()->getBoolForKey("yes"));
    // The default of true makes a false result prove the stored value was read.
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
    // A stored empty string is a value of its own and does not give the default.
    EXPECT_EQ(store()->getStringForKey("empty", "default"), "");
}

TEST_F(UserDefaultTest, KeysAreStoredAsAttributeValues)
{
    store()->setIntegerForKey("gameId[7]_VqP_Scores", 12);
    ASSERT_TRUE(store()->flush());
    // The key appears verbatim in an attribute, brackets included, along with the type name and
    // the value.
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
    // 99999999999 is larger than INT_MAX, 2147483647, so it gives the default instead of a wrapped
    // number.
    EXPECT_EQ(store()->getIntegerForKey("too big", 7), 7);
    EXPECT_EQ(store()->getDoubleForKey("word", 2.5), 2.5);
    EXPECT_TRUE(store()->getBoolForKey("one", true));
    // Numbers cross types: the text "42" reads as an integer, and the integer 42 reads as a string
    // and as a double.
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
    // Reads see the in-memory value at once; reload then shows that only the flushed value reached
    // the file.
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
    // A finished write leaves no ".tmp" file beside the store.
    EXPECT_FALSE(fs::exists(sibling(".tmp")));
}

TEST_F(UserDefaultTest, UnparsableStoreIsKeptAsideAndTheBackupUsed)
{
    const std::string validDocument = R"(<?xml version="1.0"?><userDefault><entry key="a" type="int" value="1" /></userDefault>)";
    // Damage kinds: empty, not XML, cut in half, cut 3 characters short (losing the closing tag),
    // the wrong root element, and NUL bytes.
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
        // Only the main file is damaged; the backup still holds "first".
        writeFile(file(), bytes);
        reload();

        EXPECT_EQ(store()->getStringForKey("progress"), "first");
        // The damaged bytes are kept exactly in the ".corrupt" file.
        EXPECT_EQ(readFile(sibling(".corrupt")), bytes);
        // The backup is back in place, so a crash before the next flush loses nothing.
        reload();
        EXPECT_EQ(store()->getStringForKey("progress"), "first");
        // Removes the file and backup so the next damage case starts fresh.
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
    // Each damaged file is set aside under its own name, the store starts empty, and a new flush
    // works.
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
    // The flush after the reset had no earlier file to back up, so falling back from the torn file
    // cannot bring "progress" back.
    writeFile(file(), "torn");
    reload();
    EXPECT_EQ(store()->getStringForKey("progress", "none"), "none");
}

// The saved-progress reset removes only the file the store reports and purges it;
// the backup it leaves behind must never bring the old values back.
TEST_F(UserDefaultTest, RemovingOnlyTheStoreFileAlsoResets)
{
    saveTwoGenerations();
    // Only the main file goes; the ".bak" from the two saves is still on disk but must not be
    // loaded.
    fs::remove(CCUserDefault::getXMLFilePath());
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(store()->getStringForKey("progress", "none"), "none");

    store()->setStringForKey("other", "new");
    ASSERT_TRUE(store()->flush());
    // The next flush leaves no backup, so the old ".bak" is not carried forward.
    EXPECT_FALSE(fs::exists(sibling(".bak")));
    writeFile(file(), "torn");
    reload();
    EXPECT_EQ(store()->getStringForKey("progress", "none"), "none");
}

TEST_F(UserDefaultTest, FailedFlushReportsFalseAndKeepsValues)
{
    const fs::path blocker = dataHome() / "not-a-folder";
    // A regular file where the store's parent folder should be makes the write fail.
    writeFile(blocker, "x");
    CCUserDefault::setStoreDirectory(blocker / "store");
    store()->setIntegerForKey("score", 5);
    EXPECT_FALSE(flushAndWait());
    EXPECT_EQ(store()->getIntegerForKey("score"), 5);
}

TEST_F(UserDefaultTest, LoadedStoreKeepsItsFileUntilPurged)
{
    const fs::path firstFile = file();
    store()->setIntegerForKey("score", 5);
    // Moving the store directory after the instance exists does not move that instance's file; the
    // new folder applies only after the purge.
    CCUserDefault::setStoreDirectory(dataHome() / "elsewhere");
    EXPECT_EQ(fs::path(CCUserDefault::getXMLFilePath()), firstFile);
    ASSERT_TRUE(flushAndWait());
    EXPECT_TRUE(fs::exists(firstFile));
    reload();
    EXPECT_EQ(fs::path(CCUserDefault::getXMLFilePath()), dataHome() / "elsewhere" / "UserDefault.xml");
}

// The main thread keeps changing values while the writer writes; snapshots not yet
// written give way to newer ones, and the last one reaches the disk whole.
TEST_F(UserDefaultTest, BurstOfFlushesEndsWithTheLastSnapshotOnDisk)
{
    constexpr int kFlushes = 300;
    // None of these flushes is waited for; each still returns true, and the file ends with "count"
    // plus 300 text keys, 301 entries, with count = 299.
    for (int i = 0; i < kFlushes; ++i) {
        store()->setIntegerForKey("count", i);
        store()->setStringForKey("key_" + std::to_string(i), std::string(100, 'a' + i % 26));
        ASSERT_TRUE(store()->flush()) << i;
    }
    ASSERT_TRUE(store()->waitForPendingWrite());
    const CCStoreEntries onDisk = fileEntries();
    EXPECT_EQ(onDisk.size(), kFlushes + 1u);
    EXPECT_EQ(store()->getIntegerForKey("count"), kFlushes - 1);
    EXPECT_EQ(onDisk.at("count").text, std::to_string(kFlushes - 1));
}

// A flush writes the values as they were when it was called.
TEST_F(UserDefaultTest, ValuesSetAfterAFlushWaitForTheNextOne)
{
    store()->setIntegerForKey("score", 1);
    // The snapshot holds score 1; the values set afterwards are not part of this write.
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("score", 2);
    store()->setIntegerForKey("coins", 3);
    ASSERT_TRUE(store()->waitForPendingWrite());
    EXPECT_EQ(fileEntries().at("score").text, "1");
    EXPECT_FALSE(fileEntries().contains("coins"));
    EXPECT_EQ(store()->getIntegerForKey("score"), 2);

    ASSERT_TRUE(flushAndWait());
    reload();
    EXPECT_EQ(store()->getIntegerForKey("score"), 2);
    EXPECT_EQ(store()->getIntegerForKey("coins"), 3);
}

// What happens at exit: the purge joins the writer, so the flushed values are on disk
// as soon as it returns; values set after the flush are dropped.
TEST_F(UserDefaultTest, PurgeFinishesThePendingWrite)
{
    const fs::path path = file();
    // 500 keys of 200 characters make the write large.
    constexpr int kKeys = 500;
    for (int i = 0; i < kKeys; ++i) {
        store()->setStringForKey("key_" + std::to_string(i), std::string(200, 'p'));
    }
    store()->setIntegerForKey("last", 1);
    ASSERT_TRUE(store()->flush());
    // Set after the flush and never flushed, so the purge drops it.
    store()->setIntegerForKey("last", 2);
    CCUserDefault::purgeSharedUserDefault();

    // The file is parsed directly, so no new store instance is created.
    const CCStoreEntries onDisk = ccParseStore(readFile(path)).value_or(CCStoreEntries{});
    EXPECT_EQ(onDisk.size(), kKeys + 1u);
    // The count check keeps a missing key from throwing and turns it into a failed comparison.
    EXPECT_EQ(onDisk.count("last") ? onDisk.at("last").text : "", "1");
}

TEST_F(UserDefaultTest, ReadingAfterAFlushSeesTheFlushedValues)
{
    store()->setStringForKey("progress", "saved");
    ASSERT_TRUE(store()->flush());
    // isXMLFileExist reports the file as soon as flush returns, with no explicit wait.
    EXPECT_TRUE(CCUserDefault::isXMLFileExist());
    store()->setStringForKey("progress", "saved again");
    ASSERT_TRUE(store()->flush());
    reload();
    EXPECT_EQ(store()->getStringForKey("progress"), "saved again");
}

// A flush answers for the writes already done; the failure of its own write reaches
// the waiting call or the next flush.
TEST_F(UserDefaultTest, FailedWriteIsReportedByTheWaitAndByTheNextFlush)
{
    const fs::path blocker = dataHome() / "not-a-folder";
    writeFile(blocker, "x");
    CCUserDefault::setStoreDirectory(blocker / "store");
    store()->setIntegerForKey("score", 5);

    // The first flush reports true because no write has failed yet; its own write then fails. The
    // second flush reports that failure, and the wait reports the failure of the second flush's
    // own write.
    EXPECT_TRUE(store()->flush()) << "nothing has failed yet";
    CCUserDefault::getXMLFilePath(); // lets the write fail without asking for the answer
    EXPECT_FALSE(store()->flush()) << "the next flush reports the failed write";
    EXPECT_FALSE(store()->waitForPendingWrite()) << "the wait reports its own failed write";

    fs::remove(blocker);
    // After the folder is unblocked, flush still reports false until a write succeeds; this
    // flush's write succeeds, so the wait and the next flush report true.
    EXPECT_FALSE(store()->flush()) << "no write has succeeded since the failure";
    EXPECT_TRUE(store()->waitForPendingWrite());
    EXPECT_TRUE(store()->flush());
    EXPECT_TRUE(store()->waitForPendingWrite());
    EXPECT_EQ(fileEntries().at("score").text, "5");
}

// A write still pending when the progress is deleted must not bring the file back.
TEST_F(UserDefaultTest, PendingWriteNeverOutlivesAReset)
{
    // Both ways of deleting progress: resetStore, and removing the reported file followed by a
    // purge.
    const std::function<void()> resets[] = {
        [] { CCUserDefault::resetStore(); },
        [] {
            fs::remove(CCUserDefault::getXMLFilePath());
            CCUserDefault::purgeSharedUserDefault();
        },
    };
    for (const auto& reset : resets) {
        store()->setStringForKey("progress", "deleted");
        ASSERT_TRUE(store()->flush());
        reset();
        // The pending write from the flush just before the reset must not recreate the file or its
        // backup.
        EXPECT_FALSE(fs::exists(file()));
        EXPECT_FALSE(fs::exists(sibling(".bak")));
        EXPECT_EQ(store()->getStringForKey("progress", "none"), "none");
    }
}

} // namespace
