/*
 * Tests VqArchiveReader on packages from the vqpack writer, on AES zips built with libzip and on
 * stored zips with hand-picked names. The reader walks entries with firstFile and nextFile, finds
 * them by case-folded name and reads them with or without a password. It must reject files that
 * are not whole zips, wrong or unusable passwords, and damaged or oversized entries, each with a
 * fixed error text and no data left behind. ArchiveReaderTest gives each test a temporary
 * directory where writeGame runs the writer on kGame. ZipEntryPatcher edits one entry of a written
 * package before a fresh reader opens it.
 */
#include "model/VqArchiveReader.h"
#include "model/VqArchiveReaderAes.h"
#include "model/VqKeysPack.h"

#include "TempDir.h"
#include "VqPackRunner.h"
#include "ZipFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kGame = R"({"models": {
  "VqModelGeneralSettings": [{"id": 1, "attributes": {"User ID": "reader-test", "Name": "Reader test game"}}],
  "VqModelFont": [{"id": 2, "attributes": {"Name": "A font whose name makes the file longer than twenty bytes"}}],
  "VqModelScreen": [{"id": 3, "attributes": {"Name": "Start"}, "children": [2]}, {"id": 4, "file": 1}]
}})";

// The password the writer encrypts packages with. Every test reading an AES entry must pass it,
// and any other value must be refused.
const std::string kPassword = unscramblePassword("__QISZPOQ_UPLAIFAY__");
const std::string kKeys = "Keys.pack";
const std::string kSettings = "VqModelGeneralSettings.0.attributes.pack";

std::string text(const std::vector<unsigned char>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// The message of `action`'s exception, or a note that it did not throw.
template <typename Action>
std::string errorOf(Action&& action)
{
    // Only std::exception is caught; any other thrown type leaves the test.
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no exception)";
}

class ArchiveReaderTest : public testing::Test {
protected:
    // Runs the writer on kGame and returns OUT_DIR/data.
    fs::path writeGame(const std::string& name, const std::string& options)
    {
        const fs::path out = m_dir.path() / name;
        // On failure, the message names the writer's log file beside the output folder.
        EXPECT_EQ(vqpack::run(out, kGame, options), 0) << "see " << out.string() << ".log";
        return out / "data";
    }
    fs::path package(const std::string& options = "--package") { return writeGame("package", options) / "data.pkg"; }
    fs::path path(const std::string& name) const { return m_dir.path() / name; }

    TempDir m_dir;
};

std::vector<std::string> walk(VqArchiveReader& reader, const std::string& password)
{
    std::vector<std::string> names;
    // An empty name ends the walk. The password is passed again at each step because the next
    // entry may be encrypted.
    for (std::string name = reader.firstFile(password); !name.empty(); name = reader.nextFile(password)) {
        names.push_back(name);
    }
    return names;
}

TEST_F(ArchiveReaderTest, ReadsEveryEntryOfTheWritersPackagesAsTheDataFolderHoldsIt)
{
    const fs::path folder = writeGame("folder", "--directory");
    const struct {
        const char* options;
        std::string password;
    } cases[] = {{"--package", kPassword}, {"--package --plain", ""}, {"--package --plain", kPassword}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        VqArchiveReader reader(package(c.options));
        const std::vector<std::string> names = walk(reader, c.password);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.front(), kKeys);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
        // The entry count equals the number of files in the folder, so together with no duplicate
        // names, the package holds exactly the folder's files.
        EXPECT_EQ(static_cast<std::ptrdiff_t>(names.size()), std::distance(fs::directory_iterator(folder), {}));
        for (const std::string& name : names) {
            std::vector<unsigned char> data;
            ASSERT_TRUE(reader.readFile(name, data, c.password)) << name;
            EXPECT_EQ(data, vqpack::readBytes(folder / name)) << name;
        }
    }
}

// libzip's own AES writer, at each key size: a writer that is not ours checks our reading
// of the format where tools/vqpack could share its mistakes.
TEST_F(ArchiveReaderTest, ReadsAesEntriesAsLibzipWritesThemAtEveryKeySize)
{
    std::string big;
    for (int i = 0; big.size() < 100000; ++i) {
        big += "line " + std::to_string(i * 7919 % 1000) + "\n";
    }
    for (const zip_uint16_t method : {ZIP_EM_AES_128, ZIP_EM_AES_192, ZIP_EM_AES_256}) {
        SCOPED_TRACE(method);
        const fs::path file = path("libzip-" + std::to_string(method) + ".zip");
        LibzipArchiveBuilder builder(file);
        builder.add("big.pack", big, "secret", method);
        builder.add("small.pack", "tiny", "secret", method);
        builder.add("empty.pack", "", "secret", method);
        // This entry is unencrypted and is still read while "secret" is given.
        builder.add("plain.pack", "not encrypted");
        builder.close();

        VqArchiveReader reader(file);
        const std::pair<std::string, std::string> entries[] = {
            {"big.pack", big}, {"small.pack", "tiny"}, {"empty.pack", ""}, {"plain.pack", "not encrypted"}};
        for (const auto& [name, contents] : entries) {
            // The data starts non-empty to show readFile replaces it, even with the empty entry's
            // zero bytes.
            std::vector<unsigned char> data{1, 2, 3};
            ASSERT_TRUE(reader.readFile(name, data, "secret")) << name;
            EXPECT_EQ(text(data), contents) << name;
        }
        EXPECT_EQ(errorOf([&] {
                      std::vector<unsigned char> data;
                      reader.readFile("small.pack", data, "wrong");
                  }),
                  "Unable to open a file: Error P17");
    }
}

TEST_F(ArchiveReaderTest, WalksLocatesAndReadsTheOpenEntryWithoutLocatingAgain)
{
    VqArchiveReader reader(package());
    // Opening already positions the reader on the first entry, Keys.pack.
    EXPECT_EQ(reader.currentFileName(), kKeys);
    EXPECT_EQ(reader.firstFile(kPassword), kKeys);
    std::vector<unsigned char> data;
    // The open entry is read as it is: the password given here is not used.
    ASSERT_TRUE(reader.readFile(kKeys, data, "wrong"));
    EXPECT_FALSE(data.empty());
    // nextFile moves from Keys.pack to the general settings' entry, the package's second.
    EXPECT_EQ(reader.nextFile(kPassword), kSettings);

    // The lookup ignores case and moves the open entry back to Keys.pack.
    EXPECT_TRUE(reader.locateFile("keys.PACK", kPassword));
    EXPECT_EQ(reader.currentFileName(), kKeys);
    EXPECT_FALSE(reader.locateFile("VqModelFont.9.attributes.pack", kPassword));
    // A failed read leaves the output empty, not holding the Keys.pack bytes read earlier.
    EXPECT_FALSE(reader.readFile("missing", data, kPassword));
    EXPECT_TRUE(data.empty());
}

// Where names fold alike the first entry is found, as a case-blind search in package
// order finds it.
TEST_F(ArchiveReaderTest, NamesMatchWithAsciiCaseFoldingOnly)
{
    StoredZipWriter writer(path("names.zip"));
    writer.add("Caf\xc3\xa9.pack", "accented");
    writer.add("Twice.pack", "first");
    writer.add("TWICE.pack", "second");
    writer.close();
    VqArchiveReader reader(path("names.zip"));
    const struct {
        const char* name;
        const char* contents; // null: not found
    } cases[] = {
        {"CAF\xc3\xa9.PACK", "accented"},
        {"caf\xc3\x89.pack", nullptr}, // an accented capital is another letter in UTF-8
        {"twice.PACK", "first"},
        {"TWICE.pack", "first"},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> data;
        // The test passes when readFile's result equals whether contents is non-null; the entry's
        // bytes, or "" for a missing entry, must then match.
        EXPECT_EQ(reader.readFile(c.name, data, ""), c.contents != nullptr) << c.name;
        EXPECT_EQ(text(data), c.contents ? c.contents : "") << c.name;
    }
}

TEST_F(ArchiveReaderTest, OpeningRefusesFilesThatAreNotWholeZips)
{
    const fs::path good = package();
    const auto bytes = vqpack::readBytes(good);
    const struct {
        const char* name;
        std::string contents;
    } cases[] = {
        {"random.pkg", "PK\x03\x04 this is not a zip archive at all, only some bytes"},
        {"half.pkg", std::string(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2))},
        {"tail-cut.pkg", std::string(bytes.begin(), bytes.end() - 1)},
    };
    for (const auto& c : cases) {
        const fs::path file = m_dir.write(c.name, c.contents);
        // Each bad file makes the constructor throw, so no reader is built.
        EXPECT_EQ(errorOf([&] { VqArchiveReader reader(file); }), "Unable to open the archive Bad archive") << c.name;
    }
    try {
        VqArchiveReader reader(path("no-such.pkg"));
        ADD_FAILURE() << "opened a missing file";
    } catch (const std::system_error& error) {
        // A missing file gives a system_error carrying ENOENT, and its message still starts with
        // the usual prefix.
        EXPECT_EQ(error.code().value(), ENOENT);
        EXPECT_EQ(std::string(error.what()).rfind("Unable to open the archive", 0), 0u) << error.what();
    }
}

TEST_F(ArchiveReaderTest, WrongMissingOrUnusablePasswordIsRefusedAtOpening)
{
    // The three forms cover AE-1, AE-2 deflated and AE-2 stored with 128-bit keys.
    for (const char* form : {"--package --ae1", "--package --ae2", "--package --ae2 --stored --key-bits 128"}) {
        SCOPED_TRACE(form);
        VqArchiveReader reader(package(form));
        std::vector<unsigned char> data;
        const struct {
            std::string password;
            const char* text;
        } cases[] = {
            {"wrong", "Unable to open a file: Error P17"},
            {"", "Unable to open a file: Error P17"},
            {std::string("a\0b", 3), "Unable to open a file: Invalid parameter"},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(errorOf([&] { reader.readFile(kSettings, data, c.password); }), c.text);
            EXPECT_EQ(errorOf([&] { reader.firstFile(c.password); }), c.text);
            EXPECT_TRUE(data.empty());
        }
        // After all refusals, the right password still reads the entry, so a refused password
        // leaves the reader usable.
        EXPECT_TRUE(reader.readFile(kSettings, data, kPassword));
        EXPECT_FALSE(data.empty());
    }
}

// A number from the process's status file ("VmRSS:", "VmHWM:"), in bytes.
std::size_t statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The line must start with the field. stoul skips the spaces and stops at " kB", so
        // "VmRSS:   5120 kB" gives 5120 × 1024 = 5242880 bytes.
        if (line.rfind(field, 0) == 0) {
            return std::stoul(line.substr(field.size())) * 1024;
        }
    }
    ADD_FAILURE() << "no " << field << " in /proc/self/status";
    return 0;
}

// How far the resident memory rose above its start while `action` ran, freed or not: a
// header that makes the reader fill memory of the size it claims shows here.
template <typename Action>
std::size_t peakResidentGrowth(Action&& action)
{
    std::ofstream resetPeak("/proc/self/clear_refs");
    // Writing 5 to clear_refs makes Linux reset VmHWM, the peak, to the current resident size, so
    // the peak read afterwards belongs to the action alone.
    resetPeak << "5";
    resetPeak.close();
    EXPECT_TRUE(resetPeak) << "the kernel's peak resident size cannot be reset";
    const std::size_t before = statusBytes("VmRSS:");
    action();
    const std::size_t peak = statusBytes("VmHWM:");
    // The result is clamped at 0 when the peak stays below the start.
    return peak > before ? peak - before : 0;
}

using Damage = void (*)(ZipEntryPatcher&);

void growDeclaredSize(ZipEntryPatcher& entry)
{
    entry.setUncompressedSize(entry.uncompressedSize() + 1);
}

void shrinkDeclaredSize(ZipEntryPatcher& entry)
{
    entry.setUncompressedSize(entry.uncompressedSize() - 1);
}

// Every check that stands between a damaged or lying entry and its data; AES headers are
// not covered by the authentication code, so each of their fields is checked on its own.
TEST_F(ArchiveReaderTest, DamagedOrOversizedEntriesGiveBadArchiveAndNoData)
{
    constexpr char kRead[] = "Unable to read the file: Bad archive";
    constexpr char kOpen[] = "Unable to open a file: Bad archive";
    // kRead is for failures while reading an entry; kOpen is for header sizes refused before
    // reading begins.
    constexpr auto kEntryCap = static_cast<std::uint32_t>(VqArchiveReader::kMaxEntrySize);
    constexpr auto kStoredCap = static_cast<std::uint32_t>(VqArchiveReader::kMaxStoredSize);
    const struct {
        const char* what;
        const char* options;
        Damage damage;
        const char* error;
    } cases[] = {
        {"an AES entry with one encrypted byte changed", "--package",
         [](ZipEntryPatcher& entry) { entry.flipDataByte(20); }, kRead},
        {"an AE-1 entry whose CRC alone is changed", "--package --ae1",
         [](ZipEntryPatcher& entry) { entry.setCrc(0x12345678); }, kRead},
        {"an AES entry declaring a byte more than it inflates to", "--package", growDeclaredSize, kRead},
        {"an AES entry declaring a byte less than it inflates to", "--package", shrinkDeclaredSize, kRead},
        {"a stored AES entry declaring a byte more than it holds", "--package --stored", growDeclaredSize, kRead},
        {"a stored AES entry declaring a byte less than it holds", "--package --stored", shrinkDeclaredSize, kRead},
        {"an AES entry declaring more than the entry cap", "--package",
         [](ZipEntryPatcher& entry) { entry.setUncompressedSize(kEntryCap + 1); }, kRead},
        {"an AES entry storing more than the stored cap", "--package",
         [](ZipEntryPatcher& entry) { entry.setCompressedSize(kStoredCap + 1); }, kOpen},
        {"an AES entry storing less than salt, verifier and code", "--package",
         [](ZipEntryPatcher& entry) { entry.setCompressedSize(winZipAesOverhead(256) - 1); }, kOpen},
        {"a CRC that does not match", "--package --plain", [](ZipEntryPatcher& entry) { entry.setCrc(0x12345678); },
         kRead},
        {"more data than declared", "--package --plain", [](ZipEntryPatcher& entry) { entry.setUncompressedSize(4); },
         kRead},
        {"a declared size above the entry cap", "--package --plain",
         [](ZipEntryPatcher& entry) { entry.setUncompressedSize(kEntryCap + 1); }, kRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = package(c.options);
        // Every case damages the Keys.pack entry and leaves the settings' entry whole.
        ZipEntryPatcher entry(file, kKeys);
        c.damage(entry);
        entry.save();

        VqArchiveReader reader(file);
        std::vector<unsigned char> data;
        const std::size_t growth = peakResidentGrowth([&] {
            // The second attempt shows the refusal repeats and never leaves data behind or even
            // any capacity.
            for (int attempt = 0; attempt < 2; ++attempt) {
                EXPECT_EQ(errorOf([&] { reader.readFile(kKeys, data, kPassword); }), c.error);
                EXPECT_TRUE(data.empty());
                EXPECT_EQ(data.capacity(), 0u);
            }
        });
        // A reader that trusted a size header near the cap would raise the peak by about that
        // much.
        EXPECT_LT(growth, VqArchiveReader::kMaxEntrySize / 2) << "memory of the size the header claims was made";
        // The damaged entry does not spoil the reader for the other entries.
        EXPECT_TRUE(reader.readFile(kSettings, data, kPassword));
    }
}

TEST_F(ArchiveReaderTest, WalkSkipsAnyNumberOfDirectoryEntries)
{
    StoredZipWriter directories(path("directories.zip"));
    // Walking 200000 directory entries before the only file checks that skipping them neither
    // fails nor stops early.
    for (int i = 0; i < 200000; ++i) {
        directories.add("d" + std::to_string(i) + "/", "");
    }
    directories.add("d199999/file.pack", "data");
    directories.close();
    VqArchiveReader reader(path("directories.zip"));
    EXPECT_EQ(reader.firstFile(""), "d199999/file.pack");
    std::vector<unsigned char> data;
    ASSERT_TRUE(reader.readFile("d199999/file.pack", data, ""));
    EXPECT_EQ(text(data), "data");
    EXPECT_EQ(reader.nextFile(""), "");

    StoredZipWriter onlyDirectories(path("only-directories.zip"));
    onlyDirectories.add("a/", "");
    onlyDirectories.add("a/b/", "");
    onlyDirectories.close();
    VqArchiveReader empty(path("only-directories.zip"));
    // A zip with only directories has no first file, so the walk gives an empty name.
    EXPECT_EQ(empty.firstFile(""), "");
}

} // namespace
