// The start-up load: the key list, the general settings read before and after the key
// list is installed, file 0 of the loading screen's classes, and how it fails.
#include "LoadingTestSupport.h"

#include "catalogue/settings/VqModelGeneralSettings.h"

#include <stdexcept>

namespace loading_test {
namespace {

// Two fonts (files 0 and 1) and one model of each other loading-screen class; their
// classes need not be registered: the log shows which files were read.
const std::string kLoadingScreenModels = R"(,
    "VqModelFont": [{"id": 20}, {"id": 21, "file": 1}],
    "VqModelScreen": [{"id": 30}], "VqModelObjectLabel": [{"id": 40}],
    "VqModelObjectLoadingBar": [{"id": 50}])";

// Adds nothing to LoadingTest; each case calls useGame and startUp itself.
class StartupLoad : public LoadingTest {};

TEST_F(StartupLoad, ReadsTheGeneralSettingsTwiceThenFileZeroOfTheLoadingScreensClasses)
{
    const struct {
        const char* what;
        const char* writerOptions;
    } cases[] = {{"data directory", ""}, {"package, AE-1 entries", "--package"}, {"package, plain", "--package --plain"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder(sdkGame(kLoadingScreenModels), c.writerOptions);
        useGame(folder);
        bool started = false;
        const auto log = loadLog([&] { started = startUp(); });

        ASSERT_TRUE(started) << controller().lastError();
        // Stage 0 reads the general settings twice, then file 0 of each loading-screen class. Font
        // file 1, holding id 21, is not read. Stage 1 reads only the screen's connections.
        EXPECT_EQ(log, (std::vector<std::string>{
                           "0 VqModelGeneralSettings.0.attributes.pack", "0 VqModelGeneralSettings.0.attributes.pack",
                           "0 VqModelFont.0.attributes.pack", "0 VqModelScreen.0.attributes.pack",
                           "0 VqModelObjectLabel.0.attributes.pack", "0 VqModelObjectLoadingBar.0.attributes.pack",
                           "1 VqModelScreen.0.connections.pack"}));
        // Only the second read, with the whole key list, can see the application name.
        const auto settings = controller().getModelAs<VqModelGeneralSettings>(1);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->applicationName(), "Loading Test");
        EXPECT_EQ(settings->userId(), "loader-test");
        EXPECT_GE(controller().idCounter(), 100u);
        // Start-up stops at the loading screen's classes, so SDK model 10 has to wait for the full
        // load.
        EXPECT_FALSE(controller().getModel(10)) << "the SDK files are not for the loading screen";
        EXPECT_TRUE(controller().lastError().empty());
        // Clears the process state so the next writer form loads from nothing.
        resetProcessState();
    }
}

TEST_F(StartupLoad, WithoutAKeyListNothingIsLoadedAndTheFailureIsReported)
{
    const struct {
        const char* what;
        std::function<void(const GameFolder&)> damage;
    } cases[] = {
        {"no Keys.pack in the data directory", [](const GameFolder& f) { f.remove("Keys.pack"); }},
        {"an empty Keys.pack", [](const GameFolder& f) { f.write("Keys.pack", ""); }},
        {"no Keys.pack in the package",
         [](const GameFolder& f) {
             auto entries = f.writtenFiles();
             // writtenFiles lists Keys.pack first, as the package tests' first entry shows.
             // Erasing it packs every file but the key list.
             entries.erase(entries.begin());
             f.pack(entries);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder(sdkGame());
        c.damage(folder);
        useGame(folder);
        // Stderr is captured so the failure can be shown to be printed as well as stored in
        // lastError.
        testing::internal::CaptureStderr();
        const bool started = startUp();
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_FALSE(started);
        EXPECT_EQ(controller().lastError(), "Failed to load keys");
        EXPECT_NE(log.find("Failed to load keys\n"), std::string::npos);
        EXPECT_FALSE(controller().getModel(1)) << "nothing is loaded without the key list";
        resetProcessState();
    }
}

TEST_F(StartupLoad, BadPackagesAndPasswordsThrowTextsThatSayWhatFailed)
{
    const struct {
        const char* what;
        std::function<void(const GameFolder&)> damage;
        const char* storedPassword;
        std::string expected;
    } cases[] = {
        {"a data.pkg that is not a zip", [](const GameFolder& f) { f.write("data.pkg", std::string(300, '\x7f')); },
         kStoredPackagePassword, "Unable to open the archive Bad archive"},
        {"a package under another password",
         [](const GameFolder& f) {
             // The package is rebuilt holding only Keys.pack, encrypted with a password other than
             // the stored one.
             LibzipArchiveBuilder package(f.dataFile("data.pkg"));
             package.add("Keys.pack", f.read("Keys.pack"), "another password");
             package.close();
         },
         kStoredPackagePassword, "Unable to open a file: Error P17"},
        {"a stored password text that is not base64", [](const GameFolder& f) { f.pack(f.writtenFiles()); },
         "not base64!", "The archive password text is not base64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder(sdkGame());
        c.damage(folder);
        useGame(folder);
        // Every damaged data.pkg still has more than zero bytes, so archive mode is chosen and the
        // failure comes from opening or reading it.
        ASSERT_TRUE(controller().archiveMode());
        try {
            controller().loadStartupData("data/data.pkg", c.storedPassword);
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.expected);
        }
        resetProcessState();
    }
}

TEST_F(StartupLoad, ArchiveModeNeedsAReadablePackageOfMoreThanZeroBytes)
{
    TempDir dir;
    dir.write("game/data/empty.pkg", "");
    dir.write("game/data/one.pkg", "x");
    std::filesystem::create_directories(dir.path() / "game/data/folder.pkg");
    // Relative paths such as data/one.pkg now resolve inside the temporary game folder.
    CCFileUtils::sharedFileUtils()->setSearchRoot((dir.path() / "game").string());

    // Only existence and a size above zero are checked. The one byte "x" is not a zip, yet it
    // counts as available.
    EXPECT_TRUE(VqModelController::packageAvailable("data/one.pkg"));
    EXPECT_FALSE(VqModelController::packageAvailable("data/empty.pkg"));
    EXPECT_FALSE(VqModelController::packageAvailable("data/missing.pkg"));
    EXPECT_FALSE(VqModelController::packageAvailable("data/folder.pkg"));
}

} // namespace
} // namespace loading_test
