/*
 * Drives the shared model controller through a full game load and closes its archive afterwards,
 * whether the load succeeded, reported failure or threw a std::exception.
 */
#include "GameLoad.h"

#include "model/VqModelController.h"
#include "model/VqStoredPassword.h"

#include "platform/CCFileUtils.h"

#include <exception>

namespace {

constexpr char kPackagePath[] = "data/data.pkg";

// Each step loads one file or entry, so the steps end with the files.
void runStagedLoad(VqModelController& controller, bool packageMode)
{
    bool done = false;
    while (!done) {
        // Loops until the step reports completion, with no limit on the number of steps.
        done = packageMode ? controller.loadNextArchiveFiles(kStoredPackagePassword) : controller.loadNextFile();
    }
}

} // namespace

GameLoad loadGame(const std::string& gameDirectory)
{
    CCFileUtils::sharedFileUtils()->setSearchRoot(gameDirectory);
    VqModelController& controller = *VqModelController::sharedInstance();
    GameLoad load;
    load.packageMode = VqModelController::packageAvailable(kPackagePath);
    controller.clear();
    controller.setArchiveMode(load.packageMode);
    try {
        if (controller.loadStartupData(kPackagePath, kStoredPackagePassword)) {
            controller.clear();
            runStagedLoad(controller, load.packageMode);
        } else {
            load.failure = controller.lastError();
        }
    } catch (const std::exception& error) {
        load.failure = error.what();
    }
    // Reached after success, a reported failure or a caught exception alike, so the package is
    // closed in each of those cases.
    controller.closeArchive();
    return load;
}
