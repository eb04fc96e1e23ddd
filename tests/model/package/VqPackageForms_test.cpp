// Every entry form that the zip and WinZip AES rules allow, written by the package writer
// (tools/vqpack), loads through vq-inspect to the models of the same game's data folder;
// a damaged AES entry ends the load with "Unable to read the file: Bad archive", status 1
// and none of its models.
#include "TempDir.h"
#include "VqPackRunner.h"
#include "ZipFixtures.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Long enough that every entry is above 20 bytes, where libzip refused AE-2 entries.
const std::string kGame = R"({"models": {
  "VqModelGeneralSettings": [{"id": 1, "children": [10, 11, 12],
      "attributes": {"User ID": "forms-test", "Application Name": "Entry forms"}}],
  "VqModelSdk": [{"id": 10, "attributes": {"SdkId": "ten", "DisplayName": "A service with a longer name"}},
                 {"id": 11, "file": 1, "attributes": {"SdkId": "eleven"}},
                 {"id": 12, "file": 2, "attributes": {"SdkId": "twelve"}}],
  "VqModelScreen": [{"id": 20, "attributes": {"Name": "Start"}, "children": [10]}]
}})";

// The models of vq-inspect's report, sorted, one JSON line; and the report's mode.
constexpr char kModels[] = R"(
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
print(report["mode"]); print(json.dumps(report["models"], sort_keys=True))
)";

struct InspectRun {
    int status = -1;
    std::string errors;
    std::string mode;
    std::string models;
};

InspectRun inspect(const fs::path& game)
{
    const vqpack::InspectRun report = vqpack::inspect(vqpack::quoted(game.string()), kModels);
    EXPECT_TRUE(report.reported) << "no report: " << report.errors;
    InspectRun run{report.status, report.errors, {}, {}};
    const std::size_t end = report.summary.find('\n');
    run.mode = report.summary.substr(0, end);
    run.models = end == std::string::npos ? "" : report.summary.substr(end + 1);
    return run;
}

class PackageForms : public testing::Test {
protected:
    fs::path writeGame(const std::string& name, const std::string& options)
    {
        const fs::path out = m_dir.path() / name;
        EXPECT_EQ(vqpack::run(out, kGame, options), 0) << "see " << out.string() << ".log";
        return out;
    }

    TempDir m_dir;
};

TEST_F(PackageForms, EveryEntryFormLoadsToTheModelsOfTheDataFolder)
{
    const InspectRun folder = inspect(writeGame("folder", "--directory"));
    ASSERT_EQ(folder.status, 0) << folder.errors;
    ASSERT_NE(folder.models.find("twelve"), std::string::npos);
    const char* forms[] = {
        "--ae1 --key-bits 128",          "--ae1 --key-bits 192",          "--ae1",
        "--ae2 --key-bits 128",          "--ae2 --key-bits 192",          "--ae2",
        "--ae1 --stored --key-bits 128", "--ae2 --stored --key-bits 192", "--ae2 --stored",
        "--plain",                       "--plain --stored",              "--mixed",
        "--ae2 --lower-case-names",      "--mixed --lower-case-names",
    };
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        const InspectRun run = inspect(writeGame("package", std::string("--package ") + form));
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.mode, "package");
        EXPECT_EQ(run.models, folder.models);
    }
}

// The size of the named entry's stored bytes (salt, verifier, data, code for AES).
std::size_t storedSize(const fs::path& package, const std::string& name)
{
    int error = 0;
    zip_t* archive = zip_open(package.c_str(), ZIP_RDONLY, &error);
    zip_stat_t stat;
    zip_stat_init(&stat);
    const bool found = archive && zip_stat(archive, name.c_str(), 0, &stat) == 0;
    if (archive) {
        zip_discard(archive);
    }
    EXPECT_TRUE(found) << name;
    return found ? static_cast<std::size_t>(stat.comp_size) : 0;
}

TEST_F(PackageForms, ADamagedAesEntryEndsTheLoadWithBadArchiveAndNoneOfItsModels)
{
    const std::string damaged = "VqModelSdk.1.attributes.pack";
    const struct {
        const char* what;
        const char* form;
        bool lastByte; // the authentication code's last byte, else the first encrypted byte
    } cases[] = {
        {"AE-2, one encrypted byte", "--ae2", false},
        {"AE-2, one byte of the authentication code", "--ae2", true},
        {"AE-1, one encrypted byte with the CRC left", "--ae1", false},
        {"AE-2 stored, one encrypted byte", "--ae2 --stored --key-bits 128", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path game = writeGame("damaged", std::string("--package ") + c.form);
        const fs::path package = game / "data/data.pkg";
        const std::size_t size = storedSize(package, damaged);
        ZipEntryPatcher entry(package, damaged);
        entry.flipDataByte(c.lastByte ? size - 1 : 18); // past the salt and the verifier
        entry.save();

        const InspectRun run = inspect(game);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find("vq-inspect: Unable to read the file: Bad archive"), std::string::npos)
            << run.errors;
        EXPECT_EQ(run.models.find("eleven"), std::string::npos) << "the damaged entry's model was loaded";
    }
}

} // namespace
