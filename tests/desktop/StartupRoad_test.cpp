// The start-up road on the demo game, headless at a fixed frame time: the loading screen
// while the package loads on its thread, the start menu once it has loaded, the exit
// status and the texts on standard output and error, for good and bad games, the exit in
// the middle of the load, and the sounds the run's end releases.
#include "LogLines.h"
#include "StartupScenario.h"
#include "VqPackRunner.h"
#include "ZipFixtures.h"

#include "catalogue/media/VqModelSound.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "screens/VqPScreensController.h"
#include "services/VqLoadingMark.h"
#include "services/VqPSettingsController.h"
#include "services/VqSound.h"

#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "platform/CCEGLView.h"
#include "storage/CCUserDefault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace startup_test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

using StartupRoad = StartupTest;

constexpr char kMenuKey[] = "Menu";
constexpr char kLoadingKey[] = "VqPScreenStart";
constexpr char kNoStartScreen[] = "ERROR! Failed to find ScreenScene attached to Start scene";

// Frames run as fast as they can: a run whose own close never comes ends here.
constexpr unsigned int kFrameLimit = 20'000'000;

// Notes the first frame on which `reached` holds and closes the window three frames on.
class CloseAfter {
public:
    explicit CloseAfter(std::function<bool()> reached) : m_reached(std::move(reached)) {}
    void operator()(unsigned int frame)
    {
        if (m_frame == 0 && m_reached()) {
            m_frame = frame;
        }
        if (m_frame != 0 && frame == m_frame + 3) {
            CCEGLView::postMessage(kCCMessageClose);
        }
    }
    // The frame on which it held; 0 when it never did.
    unsigned int frame() const { return m_frame; }

private:
    std::function<bool()> m_reached;
    unsigned int m_frame = 0;
};

// Progress that an earlier run left in the demo's store; the store file's bytes.
std::string storeEarlierProgress()
{
    CCUserDefault::setStoreDirectory(demoStoreFile().parent_path());
    CCUserDefault& store = *CCUserDefault::sharedUserDefault();
    store.setBoolForKey("VqP_muteBackgroundSound", true);
    store.flush();
    store.waitForPendingWrite();
    CCUserDefault::purgeSharedUserDefault();
    return vqpack::readText(demoStoreFile());
}

bool menuRuns()
{
    return runningScreenKey() == kMenuKey;
}

TEST_F(StartupRoad, TheDemoLoadsBehindItsLoadingScreenAndOpensTheStartMenu)
{
    const PackedGame game(demoDescription());
    std::string firstScreen;
    std::string otherScreenBeforeMenu;
    int lastPercent = 0;
    bool percentFell = false;
    unsigned int loadEndFrame = 0;
    CloseAfter menu(menuRuns);
    VqStartupDriver driver;
    driver.loadStepDelay = 2ms;
    driver.frameBudget = kFrameLimit;
    driver.onFrame = [&](const VqStartupFrame& frame) {
        const std::string screen = runningScreenKey();
        if (frame.number == 2) {
            firstScreen = screen;
        } else if (frame.number > 2 && menu.frame() == 0 && screen != kLoadingKey && screen != kMenuKey) {
            otherScreenBeforeMenu = screen;
        }
        const int percent = VqModelController::sharedInstance()->loadingProgress();
        percentFell = percentFell || percent < lastPercent;
        lastPercent = percent;
        if (loadEndFrame == 0 && percent == 100) {
            loadEndFrame = frame.number;
            // The thread ends right after its last step stored 100: let it, so that
            // the frames counted from here are the main thread's alone.
            std::this_thread::sleep_for(100ms);
        }
        menu(frame.number);
    };
    const ScenarioRun run = runScenario(game.folder(), driver);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Steam Started: %b0");
    EXPECT_EQ(firstScreen, kLoadingKey) << "the first scene runs from the end of the first frame";
    EXPECT_EQ(otherScreenBeforeMenu, "");
    EXPECT_FALSE(percentFell);
    EXPECT_EQ(lastPercent, 100);
    ASSERT_NE(loadEndFrame, 0u);
    EXPECT_GT(loadEndFrame, 3u) << "the slowed load spans frames of the loading screen";
    ASSERT_NE(menu.frame(), 0u);
    EXPECT_LE(menu.frame(), loadEndFrame + 2);
    const auto positions = positionsInOrder(
        run.err, {"[VqPAppDelegate] game loading: start", "[VqPAppDelegate] device orientation: 1",
                  "[VqPAppDelegate] screen adjustment: 3", "[VqPAppDelegate] screen size: 1136.000000 640.000000",
                  "[VqPAppDelegate] loading time: ", "End loading XML", "[VqAdController] initAdNetworks",
                  "Start Atlas loading", "loading screens"});
    EXPECT_EQ(std::count(positions.begin(), positions.end(), std::string::npos), 0) << run.err;
}

// The demo packed by the writer with entries of `form`, one byte of `entry` flipped: in
// its encrypted data, or (`inCode`) the last byte of its authentication code.
std::function<void(const GameFolder&)> flipAesByte(const std::string& form, const std::string& entry, bool inCode)
{
    return [=](const GameFolder& folder) {
        ASSERT_EQ(vqpack::run(folder.game(), demoDescription(), "--package " + form), 0);
        const fs::path package = folder.dataFile("data.pkg");
        int error = 0;
        zip_t* archive = zip_open(package.c_str(), ZIP_RDONLY, &error);
        ASSERT_TRUE(archive);
        zip_stat_t stat;
        zip_stat_init(&stat);
        const int found = zip_stat(archive, entry.c_str(), 0, &stat);
        zip_discard(archive);
        ASSERT_EQ(found, 0);
        ZipEntryPatcher patcher(package, entry);
        patcher.flipDataByte(inCode ? stat.comp_size - 1 : 18); // 18: past the 256-bit salt and verifier
        patcher.save();
    };
}

// Each bad game ends with status 1 and its reason on standard error, and the progress
// stored before the run is still there, byte for byte.
TEST_F(StartupRoad, ABadGameEndsWithStatusOneAndItsReasonAndLeavesTheStoreAlone)
{
    const std::string screen1 = "VqModelScreen.1.attributes.pack";
    const struct {
        const char* what;
        std::function<void(std::string&)> edit;
        std::function<void(const GameFolder&)> damage;
        std::string error;
    } cases[] = {
        {"a data.pkg of random bytes", {},
         [](const GameFolder& f) { f.write("data.pkg", std::string(4096, '\xa5')); },
         "VqPlayer: cannot load the game in "},
        {"a truncated entry of the full load", {},
         [&](const GameFolder& f) {
             const std::string bytes = f.read(screen1);
             f.write(screen1, bytes.substr(0, bytes.size() - 1));
         },
         "VqPlayer: cannot load the game: Unable to load the model file " + screen1},
        {"no Keys.pack", {}, [](const GameFolder& f) { f.remove("Keys.pack"); }, "Failed to load keys"},
        {"a package sealed with another password", {},
         [](const GameFolder& f) {
             LibzipArchiveBuilder package(f.dataFile("data.pkg"));
             for (const std::string& name : f.writtenFiles()) {
                 package.add(name, f.read(name), "not the password");
             }
             package.close();
         },
         "VqPlayer: cannot load the game in "},
        {"an AE-2 entry with one encrypted byte changed", {}, flipAesByte("--ae2", screen1, false),
         "VqPlayer: cannot load the game: Unable to read the file: Bad archive"},
        {"an AE-2 entry with one byte of its authentication code changed", {}, flipAesByte("--ae2", screen1, true),
         "VqPlayer: cannot load the game: Unable to read the file: Bad archive"},
        {"an AE-1 entry with one encrypted byte changed and its CRC left", {}, flipAesByte("--ae1", screen1, false),
         "VqPlayer: cannot load the game: Unable to read the file: Bad archive"},
        {"a start node without its \"Load\" link",
         [](std::string& text) {
             const std::string link = R"("Load": {)";
             text.replace(text.find(link), link.size(), R"("Elsewhere": {)");
         },
         {}, kNoStartScreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PackedGame game(demoDescription(c.edit), c.damage);
        const std::string stored = storeEarlierProgress();

        VqStartupDriver driver;
        driver.frameBudget = kFrameLimit;
        const ScenarioRun run = runScenario(game.folder(), driver);

        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        CCUserDefault::purgeSharedUserDefault();
        EXPECT_EQ(vqpack::readText(demoStoreFile()), stored);
        resetProcessState();
    }
}

// A held level section opens its world under its heads-up menu; any other id, or none,
// opens "Load".
TEST_F(StartupRoad, TheStartPositionIsTheHeldSectionsWorldElseTheLoadLink)
{
    const struct {
        const char* what;
        unsigned int heldId;
        std::string world;
        std::string menu;
    } cases[] = {
        {"no section held", 0, "", kMenuKey},
        {"the demo's level section", 121, "World", "UI"},
        {"an id naming a sprite", 20, "", kMenuKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PackedGame game(demoDescription());
        std::string world;
        std::string menu;
        CloseAfter loaded(vqIsLoadingFinished);
        VqStartupDriver driver;
        driver.frameBudget = kFrameLimit;
        driver.onFrame = [&](const VqStartupFrame& frame) {
            VqPScreensController& screens = *VqPScreensController::sharedInstance();
            if (frame.number == 1) {
                screens.setLevelSectionId(c.heldId);
            }
            world = screens.currentScreenName();
            menu = screens.currentUiScreenName();
            loaded(frame.number);
        };
        const ScenarioRun run = runScenario(game.folder(), driver);

        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(world, c.world);
        EXPECT_EQ(menu, c.menu);
        EXPECT_EQ(run.err.find(kNoStartScreen), std::string::npos);
        resetProcessState();
    }
}

// The window closed while the thread loads: the thread is stopped and joined before
// anything it uses goes, and nothing is saved over the stored progress.
TEST_F(StartupRoad, ClosingDuringTheLoadStopsTheThreadAndEndsCleanly)
{
    const PackedGame game(demoDescription());
    VqStartupDriver driver;
    driver.loadStepDelay = 20ms;
    driver.frameBudget = 3;
    const ScenarioRun run = runScenario(game.folder(), driver);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Steam Started: %b0");
    EXPECT_EQ(run.err.find("End loading XML"), std::string::npos) << "the load was finished after all";
    EXPECT_NE(run.err.find("[VqPSettingsController] - save while not loaded"), std::string::npos);
}

// Progress changed since the last save point is saved when the window closes.
TEST_F(StartupRoad, ClosingSavesTheProgressOnce)
{
    const PackedGame game(demoDescription());
    unsigned int menuFrame = 0;
    VqStartupDriver driver;
    driver.frameBudget = kFrameLimit;
    driver.onFrame = [&](const VqStartupFrame& frame) {
        if (menuFrame == 0 && menuRuns()) {
            menuFrame = frame.number;
            VqPSettingsController::sharedInstance()->setMusicMuted(true);
            CCEGLView::postMessage(kCCMessageClose);
            // The quit event that SIGTERM makes may follow the close button.
            CCEGLView::postMessage(kCCMessageClose);
        }
    };
    const ScenarioRun run = runScenario(game.folder(), driver);

    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_NE(menuFrame, 0u);
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("VqP_muteBackgroundSound", false));
    const std::string saved = "[VqPSettingsController] - save complete";
    const std::size_t first = run.err.find(saved);
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(saved, first + saved.size()), std::string::npos) << "saved twice";
}

// Plays a forgotten effect with the effects muted and closes the window, in the
// scheduler's update of one frame, where objects play theirs: the next frame only tears
// the run down, so the frame that would retire the sound never comes.
class LastFrameSound : public CCObject {
public:
    void update(float) override
    {
        CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
        VqPSettingsController::sharedInstance()->setEffectsMuted(true);
        VqSound::playAndForget(makeModel<VqModelSound>(), nullptr, false, false);
        CCEGLView::postMessage(kCCMessageClose);
    }
};

TEST_F(StartupRoad, TheRunsEndReleasesASoundMadeInItsLastFrame)
{
    const PackedGame game(demoDescription());
    LastFrameSound lastFrame;
    bool scheduled = false;
    VqStartupDriver driver;
    driver.frameBudget = kFrameLimit;
    driver.onFrame = [&](const VqStartupFrame&) {
        if (!scheduled && menuRuns()) {
            scheduled = true;
            CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(&lastFrame, 0, false);
        }
    };
    const ScenarioRun run = runScenario(game.folder(), driver);

    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(scheduled);
    EXPECT_TRUE(VqSound::sounds().empty()) << VqSound::sounds().size() << " sounds outlived the run";
}

} // namespace
