#include "desktop/StartupRoad.h"

#include "desktop/GameLocation.h"
#include "desktop/VqDisplayLoss.h"
#include "desktop/VqGameInputListener.h"
#include "desktop/VqInputDevices.h"
#include "desktop/VqWindow.h"
#include "screens/VqPScreensController.h"
#include "services/VqLog.h"
#include "services/VqPAppDelegate.h"
#include "services/VqPSettingsController.h"
#include "services/VqSavedProgressHooks.h"
#include "services/VqSound.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqModelController.h"
#include "model/VqStoredPassword.h"

#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"
#include "platform/CCEGLView.h"
#include "platform/CCFileUtils.h"
#include "storage/CCStoreLocation.h"
#include "storage/CCUserDefault.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

constexpr char kPackagePath[] = "data/data.pkg";

// False, with the reason on standard error, when the loading screen's models cannot be
// loaded: the store has not been placed yet, so nothing saved can be touched.
bool loadStartupModels(const VqGameLocation& game)
{
    VqModelController& controller = *VqModelController::sharedInstance();
    controller.clear();
    controller.setArchiveMode(VqModelController::packageAvailable(kPackagePath));
    std::string failure;
    try {
        if (controller.loadStartupData(kPackagePath, kStoredPackagePassword)) {
            return true;
        }
        failure = controller.lastError();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    controller.closeArchive();
    std::fprintf(stderr, "VqPlayer: cannot load the game in %s: %s\n", game.root.c_str(), failure.c_str());
    return false;
}

// Each game keeps its progress in its own folder, named from settings known at start-up.
void placeStore(const VqModelGeneralSettings& settings)
{
    CCUserDefault::setStoreDirectory(ccDataHome() / "VqPlayer" /
                                     ccStoreFolderName(settings.applicationName(), settings.userId()));
}

// There is no store client on this desktop: its start-up call always answers no.
bool SteamAPI_Init()
{
    return false;
}

// The line is kept as the game has always written it, "%b" and all.
void reportStoreClient()
{
    std::printf("Steam Started: %%b%d", SteamAPI_Init() ? 1 : 0);
    std::fflush(stdout);
}

void openWindow(const VqModelGeneralSettings& settings)
{
    CCEGLView& view = *CCEGLView::sharedOpenGLView();
    view.setViewName(settings.applicationName());
    view.openWindow();
    setOrientationSnapshot(settings.orientation());
    setFullscreen(VqPSettingsController::sharedInstance()->isFullscreen(), true);
}

// Run by the window hook on the first close: the loading thread is stopped before the
// director takes the loading screen down, and progress is saved.
std::function<void()> closeSteps(VqPAppDelegate& delegate)
{
    return [&delegate] {
        delegate.stopLoadingThread();
        VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
        settings.save();
        // The run ends here: its progress is on disk when the road returns, not only when
        // the store is torn down at the process's exit.
        settings.finishSaving();
    };
}

// The driver's frame hook and budget, for as long as the run lasts.
class FrameDriver {
public:
    FrameDriver(const VqStartupDriver& driver, VqInputListener& input)
    {
        if (driver.fixedDeltaTime > 0.0f) {
            CCDirector::sharedDirector()->setFixedDeltaTime(driver.fixedDeltaTime);
        }
        m_callback = CCDirector::addFrameCallback([this, &driver, &input] {
            ++m_frames;
            if (driver.onFrame) {
                driver.onFrame(VqStartupFrame{m_frames, input});
            }
            if (m_frames == driver.frameBudget) {
                CCEGLView::postMessage(kCCMessageClose);
            }
        });
    }
    ~FrameDriver() { CCDirector::removeFrameCallback(m_callback); }
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

private:
    unsigned int m_callback = 0;
    unsigned int m_frames = 0;
};

// The window and the keys use these copies while the loading thread owns the models.
std::function<void(const VqModelGeneralSettings&)> snapshotRefresh(VqGameInputListener& listener)
{
    return [&listener](const VqModelGeneralSettings& settings) {
        listener.keyBindings().refresh(settings);
        setOrientationSnapshot(settings.orientation());
    };
}

// What holds scenes, models and engine objects goes before main returns, users before
// the caches they draw from, as the director went: static destruction would find the
// autorelease pool gone, and leave what the caches hold unreleased.
void releaseRunObjects()
{
    removeSavedProgressHooks();
    VqPScreensController::purgeSharedInstance();
    VqModelController::sharedInstance()->clear();
    CCDirector::purgeCachedData();
    CCPoolManager::sharedPoolManager()->drainCompletely();
    // Forgotten sounds go with the run, those the teardown made too: the frame that would
    // have retired them never comes. Sounds that objects own went with the objects.
    VqSound::stopAll(nullptr, false);
}

int runGame(const VqStartupDriver& driver)
{
    VqGameInputListener listener;
    VqPAppDelegate delegate({kStoredPackagePassword, snapshotRefresh(listener), driver.loadStepDelay});
    CCEGLView& view = *CCEGLView::sharedOpenGLView();
    installWindowHook(closeSteps(delegate));
    view.setWindowIcon("icon.ico");
    {
        // The window is open: a display lost from here on saves as the close does.
        const DisplayLossHandler displayLoss(closeSteps(delegate));
        const VqInputDevices devices(view, listener, *CCDirector::sharedDirector()->getScheduler());
        const FrameDriver frames(driver, listener);
        delegate.run();
    }
    delegate.stopLoadingThread();
    // The hook holds the delegate, which ends here.
    view.setWndProc(nullptr);
    releaseRunObjects();
    return delegate.exitStatus();
}

} // namespace

int runStartupRoad(const VqGameLocation& game, const VqStartupDriver& driver)
{
    VqLog("[VqPlayer] playing the game in %s", game.root.c_str());
    CCFileUtils::sharedFileUtils()->setSearchRoot(game.root);
    if (!loadStartupModels(game)) {
        return 1;
    }
    {
        // The start-up settings model goes when the full load replaces it.
        const auto settings = VqModelGeneralSettings::sharedInstance();
        placeStore(*settings);
        VqPSettingsController::sharedInstance()->load();
        // Unlockers, the game-over delay and the ad checks of the models read and
        // change saved progress through these.
        installSavedProgressHooks();
        openWindow(*settings);
    }
    reportStoreClient();
    return runGame(driver);
}
