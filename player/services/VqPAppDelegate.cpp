/*
 * Runs the launch, screen set-up and background and foreground handling. Launch seeds the random
 * generator, makes a fresh settings controller, sets the design resolution, runs the loading scene
 * and starts the loading thread, then times that work to mark a slow machine. Going to the
 * background pauses a running game field, saves and waits for the write, stops animation and
 * pauses the sounds that were playing. Coming back reloads settings only after loading has
 * finished and the last save succeeded, then resumes exactly those sounds unless they are muted.
 */
#include "services/VqPAppDelegate.h"

#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "services/VqLoadingMark.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"
#include "services/VqRandom.h"
#include "services/VqSound.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqModelController.h"

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "director/CCDirector.h"
#include "objects/widgets/VqPObjectAccelerometer.h"
#include "platform/CCEGLView.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace {

constexpr float kSlimSide = 640.0f;
constexpr float kLongSide = 1136.0f;
// The aspect ratio above which a window counts as long (1136 / 640 is 1.775).
constexpr float kLongAspect = 1.77f;

} // namespace

VqPAppDelegate::VqPAppDelegate(Options options) : m_options(std::move(options)) {}

VqPAppDelegate::~VqPAppDelegate()
{
    // The loading thread is stopped and joined before the accelerometer goes, since destroying a
    // joinable std::thread would terminate the program.
    stopLoadingThread();
    VqPObjectAccelerometer::destroySharedInstance();
}

VqPAppDelegate* VqPAppDelegate::sharedDelegate()
{
    // Null when the shared application is not a VqPAppDelegate.
    return dynamic_cast<VqPAppDelegate*>(CCApplication::sharedApplication());
}

bool VqPAppDelegate::applicationDidFinishLaunching()
{
    VqLog("[VqPAppDelegate] game loading: start");
    // Seeded with the current second, so two launches within the same second draw the same
    // sequence.
    vqSeedRandom(static_cast<unsigned int>(std::time(nullptr)));
    CCDirector& director = *CCDirector::sharedDirector();
    director.setOpenGLView(CCEGLView::sharedOpenGLView());
    // A fresh controller, made while the main thread may still read the start-up models.
    VqPSettingsController::purgeSharedInstance();
    VqPSettingsController* settings = VqPSettingsController::sharedInstance();
    setupScreen();

    // The timed span covers building the loading scene and starting the thread, not the load
    // itself.
    const auto launchStart = std::chrono::steady_clock::now();
    CCScene* loadingScene = VqPScreensController::sharedInstance()->currentScene();
    if (loadingScene == nullptr) {
        // The run ends with status 1, and false is returned so that nothing runs.
        endRunWithError("no loading screen can be built from the start-up models");
        return false;
    }
    director.runWithScene(loadingScene);
    startLoadingThread();
    const std::chrono::duration<double> launchTime = std::chrono::steady_clock::now() - launchStart;
    VqLog("[VqPAppDelegate] loading time: %f", launchTime.count());
    // A launch taking more than 0.4 s marks low performance.
    settings->setLowPerformance(isSlowStart(launchTime));
    return true;
}

void VqPAppDelegate::setupScreen()
{
    const VqModelController& controller = *VqModelController::sharedInstance();
    // Without general settings models, no design resolution is set.
    if (controller.modelsOfType(typeHashOf<VqModelGeneralSettings>()).empty()) {
        return;
    }
    const auto settings = VqModelGeneralSettings::sharedInstance();
    const int orientation = settings->orientation();
    const int adjustment = settings->screenAdjustment();
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    VqLog("[VqPAppDelegate] device orientation: %d", orientation);
    VqLog("[VqPAppDelegate] screen adjustment: %d", adjustment);
    VqLog("[VqPAppDelegate] screen size: %f %f", static_cast<double>(window.width), static_cast<double>(window.height));

    const ResolutionPolicy policy = resolutionPolicyFor(adjustment, orientation, window);
    CCEGLView& view = *CCEGLView::sharedOpenGLView();
    // Orientation 1 lays the long side across and 0 stands it upright; any other value leaves the
    // design resolution unset.
    if (orientation == 1) {
        view.setDesignResolutionSize(kLongSide, kSlimSide, policy);
    } else if (orientation == 0) {
        view.setDesignResolutionSize(kSlimSide, kLongSide, policy);
    }
}

// For adjustment 3 with orientation 0, a 640x1136 window (ratio 1.775, at least 1.77) gets fixed
// width, while 768x1024 (ratio 1.333) gets fixed height. Any other orientation uses width over
// height: 1136x640 gets fixed height and 1024x768 gets fixed width. Unknown adjustments give
// kResolutionUnKnown.
ResolutionPolicy VqPAppDelegate::resolutionPolicyFor(int screenAdjustment, int orientation, const CCSize& window)
{
    switch (screenAdjustment) {
    case 0:
        return kResolutionNoBorder;
    case 1:
        return kResolutionFixedHeight;
    case 2:
        return kResolutionFixedWidth;
    case 3:
        if (orientation == 0) {
            return window.height / window.width >= kLongAspect ? kResolutionFixedWidth : kResolutionFixedHeight;
        }
        return window.width / window.height < kLongAspect ? kResolutionFixedWidth : kResolutionFixedHeight;
    default:
        return kResolutionUnKnown;
    }
}

void VqPAppDelegate::applicationDidEnterBackground()
{
    // Only a game field pauses and skips its ads; a menu has neither.
    if (auto* field = dynamic_cast<VqPScreenScene*>(VqPScreensController::sharedInstance()->currentScreen())) {
        // Ads are skipped only for a field that was running; an already paused field still has its
        // pause screen opened.
        if (!field->isPaused()) {
            field->skipNextAds();
        }
        VqLog("[VqPAppDelegate] send game to pause");
        field->openPauseScreen(nullptr);
    }
    VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    settings.save();
    // A backgrounded game may be ended without another word: the write must be on disk.
    settings.finishSaving();
    CCDirector::sharedDirector()->stopAnimation();
    pauseSoundsForBackground();
}

void VqPAppDelegate::applicationWillEnterForeground()
{
    VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    // While loading runs the settings models are the loading thread's, and the end of
    // loading reads the store anyway; after a failed save the store is older than memory.
    if (vqIsLoadingFinished() && !settings.lastSaveFailed()) {
        settings.load();
    }
    CCDirector::sharedDirector()->startAnimation();
    resumeSoundsFromBackground();
}

// Effects paused by their owner (the pause screen does so) are left as they are, so
// coming back cannot resume them.
void VqPAppDelegate::pauseSoundsForBackground()
{
    // Cleared first, so the list holds only what this trip to the background paused.
    m_effectsPausedInBackground.clear();
    for (const VqSound* sound : VqSound::sounds()) {
        const int id = sound->audioId();
        // Only sounds playing right now are paused and recorded; sounds already paused by their
        // owner stay out of the list.
        if (id != AudioEngine::INVALID_AUDIO_ID && AudioEngine::getState(id) == AudioEngine::AudioState::PLAYING) {
            AudioEngine::pause(id);
            m_effectsPausedInBackground.push_back(id);
        }
    }
    SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
}

void VqPAppDelegate::resumeSoundsFromBackground()
{
    const VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    // Muted effects stay paused, and the list is still cleared, so a later foreground will not
    // resume them.
    if (!settings.isEffectsMuted()) {
        for (int id : m_effectsPausedInBackground) {
            AudioEngine::resume(id);
        }
    }
    m_effectsPausedInBackground.clear();
    if (!settings.isMusicMuted()) {
        SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    }
}

void VqPAppDelegate::endRunWithError(const std::string& message)
{
    std::fprintf(stderr, "VqPlayer: %s\n", message.c_str());
    std::fflush(stderr);
    // exitStatus reports this once the director has ended.
    m_exitStatus = 1;
    CCDirector::sharedDirector()->end();
}
