/*
 * Checks the shared file utility against a temporary search root: how names resolve, that whole
 * files come back byte for byte, that anything not a readable regular file gives an empty result,
 * and that reads from several threads at once all succeed. Each test starts from CleanRunTest's
 * set-up and then points the search root at its own directory.
 */
#include "platform/CCFileUtils.h"

#include "CleanRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class FileUtilsTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // Must follow the base set-up, since the relative names in every test resolve under this
        // root.
        files()->setSearchRoot(m_dir.path().string());
    }
    static CCFileUtils* files() { return CCFileUtils::sharedFileUtils(); }

    TempDir m_dir;
};

TEST_F(FileUtilsTest, RelativeNamesResolveUnderTheRoot)
{
    EXPECT_EQ(files()->fullPathForFilename("data/a.pack"), (m_dir.path() / "data/a.pack").string());
    EXPECT_EQ(files()->fullPathForFilename("/abs/b.png"), "/abs/b.png");
    // A root ending in extra slashes must still join to a name with a single separator.
    files()->setSearchRoot(m_dir.path().string() + "//");
    EXPECT_EQ(files()->fullPathForFilename("c"), (m_dir.path() / "c").string());
}

TEST_F(FileUtilsTest, ReadsAWholeFileByteForByte)
{
    std::string bytes(200000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // 7 is odd, so i * 7 walks through every byte value, zero included, once every 256 bytes;
        // for example 37 * 7 = 259 wraps to 3.
        bytes[i] = static_cast<char>(i * 7);
    }
    m_dir.write("data/model.pack", bytes);
    ASSERT_TRUE(files()->isFileExist("data/model.pack"));
    const auto data = files()->getFileData("data/model.pack", "rb");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);

    m_dir.write("empty", "");
    const auto empty = files()->getFileData("empty");
    ASSERT_TRUE(empty) << "an empty file is a file";
    EXPECT_TRUE(empty->empty());
}

TEST_F(FileUtilsTest, MissingFilesDirectoriesAndUnreadableFilesGiveNothing)
{
    std::filesystem::create_directories(m_dir.path() / "folder");
    std::filesystem::create_symlink(m_dir.path() / "nowhere", m_dir.path() / "dangling");
    for (const char* name : {"missing.png", "folder", "dangling", ""}) {
        EXPECT_FALSE(files()->isFileExist(name)) << name;
        EXPECT_FALSE(files()->getFileData(name)) << name;
    }
    // A regular file whose read fails (root can read any permission bits, so use
    // a kernel file that refuses reads at offset 0).
    EXPECT_FALSE(files()->getFileData("/proc/self/mem"));
    // Root can read a file whatever its permission bits, so the locked-file case runs only for
    // other users.
    if (::geteuid() != 0) {
        const auto locked = m_dir.write("locked", "secret");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        EXPECT_FALSE(files()->getFileData("locked"));
    }
}

TEST_F(FileUtilsTest, ReadsFromAnotherThreadWhileTheRootIsRead)
{
    m_dir.write("data/x", "payload");
    std::vector<std::thread> readers;
    std::atomic<int> good{0};
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            for (int j = 0; j < 200; ++j) {
                good += files()->getFileData("data/x").has_value() ? 1 : 0;
            }
        });
    }
    for (auto& reader : readers) {
        reader.join();
    }
    // Four readers times 200 reads each: every single read must find the file.
    EXPECT_EQ(good.load(), 800);
}

} // namespace
