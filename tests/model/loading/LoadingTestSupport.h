// Games for the loading tests (game folders written by the package writer), the
// controller set up on such a folder, and a capture of the loader's "load data" log
// lines.
#pragma once

#include "GameFolder.h"
#include "VqPackRunner.h"
#include "ZipFixtures.h"

#include "model/VqMessagePack.h"
#include "model/VqModelController.h"
#include "model/VqStoredPassword.h"

#include "CleanRun.h"
#include "TempDir.h"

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

using vqpack::readText;

// Every test starts and ends with a clean run: an empty controller out of archive mode,
// no key list, the file utilities rooted at nothing.
class LoadingTest : public CleanRunTest {
protected:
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
