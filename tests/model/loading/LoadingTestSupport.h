// Games for the loading tests: a description written by the package writer (tools/vqpack)
// into a data directory, which a test may damage, thin out, or pack into data.pkg in an
// order of its choosing; plus the controller set up on that game folder and a capture of
// the loader's "load data" log lines.
#pragma once

#include "../package/VqPackRunner.h"
#include "../package/ZipFixtures.h"

#include "model/VqMessagePack.h"
#include "model/VqModelController.h"
#include "model/VqStoredPassword.h"

#include "TempDir.h"

#include "base/CCAutoreleasePool.h"
#include "platform/CCFileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace loading_test {

namespace fs = std::filesystem;

inline VqModelController& controller()
{
    return *VqModelController::sharedInstance();
}

// General settings (id 1, "User ID" "loader-test") whose children are the SDK models
// 10 (file 0), 11 (file 1) and 12 and 13 (file 2); `extraModels` adds classes.
inline std::string sdkGame(const std::string& extraModels = "")
{
    return R"({"models": {
      "VqModelGeneralSettings": [{"id": 1, "children": [10, 11, 12, 13], "attributes": {
          "User ID": "loader-test", "Application Name": "Loading Test",
          "Last ID": {"type": "uint", "value": 100}}}],
      "VqModelSdk": [{"id": 10, "attributes": {"SdkId": "ten"}},
                     {"id": 11, "file": 1, "attributes": {"SdkId": "eleven"}},
                     {"id": 12, "file": 2, "attributes": {"SdkId": "twelve"}},
                     {"id": 13, "file": 2, "attributes": {"SdkId": "thirteen"}}])" +
           extraModels + "}}";
}

inline std::string readText(const fs::path& file)
{
    const auto bytes = vqpack::readBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

// One game folder: <temp>/game with its data directory (or data/data.pkg).
class GameFolder {
public:
    // Writes the description as a data directory; fails the test when the writer refuses.
    explicit GameFolder(const std::string& description, const std::string& writerOptions = "")
    {
        const int status = vqpack::run(game(), description, writerOptions);
        EXPECT_EQ(status, 0) << readText(m_dir.path() / "game.log");
    }

    fs::path game() const { return m_dir.path() / "game"; }
    fs::path data() const { return game() / "data"; }
    fs::path dataFile(const std::string& name) const { return data() / name; }
    std::string read(const std::string& name) const { return readText(dataFile(name)); }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(dataFile(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    void remove(const std::string& name) const { fs::remove(dataFile(name)); }

    // Moves the named loose files into data/data.pkg, in this order, encrypted the way
    // libzip writes AES entries unless `encrypted` is false.
    void pack(const std::vector<std::string>& entryNames, bool encrypted = true) const
    {
        LibzipArchiveBuilder package(dataFile("data.pkg"));
        const std::string password = VqModelController::unscramblePassword(kStoredPackagePassword);
        for (const std::string& name : entryNames) {
            if (name.ends_with("/")) {
                package.add(name, "");
            } else {
                package.add(name, read(name), encrypted ? password.c_str() : nullptr);
            }
        }
        package.close();
        for (const std::string& name : entryNames) {
            fs::remove(dataFile(name));
        }
    }

    // Every loose model file and Keys.pack, in the writer's package order.
    std::vector<std::string> writtenFiles() const
    {
        std::vector<std::string> names = {"Keys.pack"};
        for (const char* suffix : {".attributes.pack", ".connections.pack"}) {
            std::vector<std::string> ofKind;
            for (const auto& entry : fs::directory_iterator(data())) {
                const std::string name = entry.path().filename().string();
                if (name.ends_with(suffix)) {
                    ofKind.push_back(name);
                }
            }
            std::sort(ofKind.begin(), ofKind.end(), [](const std::string& a, const std::string& b) {
                // The general settings first, as the writer does.
                return std::make_pair(!a.starts_with("VqModelGeneralSettings"), a) <
                       std::make_pair(!b.starts_with("VqModelGeneralSettings"), b);
            });
            names.insert(names.end(), ofKind.begin(), ofKind.end());
        }
        return names;
    }

private:
    TempDir m_dir;
};

// Every test starts with an empty controller, no key list and the file utilities rooted
// at nothing, and leaves them so.
class LoadingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        controller().closeArchive();
        controller().clear();
        controller().setArchiveMode(false);
        VqMessagePack::clearKeys();
        CCFileUtils::sharedFileUtils()->setSearchRoot("");
        CCPoolManager::sharedPoolManager()->finalize();
    }
    void SetUp() override { TearDown(); }

    // Roots the file utilities at the game and sets the archive mode as start-up does.
    static void useGame(const GameFolder& folder)
    {
        CCFileUtils::sharedFileUtils()->setSearchRoot(folder.game().string());
        controller().setArchiveMode(VqModelController::packageAvailable("data/data.pkg"));
    }
    static bool startUp() { return controller().loadStartupData("data/data.pkg", kStoredPackagePassword); }
    static bool step()
    {
        return controller().archiveMode() ? controller().loadNextArchiveFiles(kStoredPackagePassword)
                                          : controller().loadNextFile();
    }
    // Steps until the load completes (at most `limit` steps); the percent each step stored.
    static std::vector<int> loadAll(int limit = 10000)
    {
        std::vector<int> percents;
        for (int i = 0; i < limit; ++i) {
            const bool done = step();
            percents.push_back(controller().loadingProgress());
            if (done) {
                return percents;
            }
        }
        ADD_FAILURE() << "the load did not complete in " << limit << " steps";
        return percents;
    }
};

// The "load data(kind) ... file: name" lines logged while `run` ran, as "kind name"
// with the name's folder dropped.
inline std::vector<std::string> loadLog(const std::function<void()>& run)
{
    testing::internal::CaptureStderr();
    try {
        run();
    } catch (...) {
        testing::internal::GetCapturedStderr();
        throw;
    }
    std::istringstream lines(testing::internal::GetCapturedStderr());
    std::vector<std::string> loads;
    const std::string marker = "[VqModelController] load data(";
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(marker)) {
            const std::string kind = line.substr(marker.size(), 1);
            const std::string path = line.substr(line.rfind(' ') + 1);
            loads.push_back(kind + " " + fs::path(path).filename().string());
        }
    }
    return loads;
}

} // namespace loading_test
