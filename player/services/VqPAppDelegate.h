// VqPAppDelegate: the application: starts the game, loads the package on a second thread
// behind the loading screen and then shows the start position.
//
// One header; the work is in VqPAppDelegate.cpp (launch, screen set-up, background and
// foreground) and VqPAppDelegateLoading.cpp (the loading thread and the end of loading).
//
// Threads: the loading thread owns the model graph from its start until it has been
// joined; the main thread reads no model meanwhile and learns about the load only from
// the atomic flags below. Every way out of the run stops and joins the thread first.
#pragma once

#include "platform/CCApplication.h"
#include "platform/CCResolutionPolicy.h"

#include "base/CCGeometry.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class VqModelGeneralSettings;

class VqPAppDelegate : public CCApplication {
public:
    struct Options {
        // The stored form of the package password, handed to every load step.
        std::string storedPassword;
        // Called on the main thread with the settings the main thread may then use in
        // place of the model: before the loading thread starts and when loading ends.
        std::function<void(const VqModelGeneralSettings&)> refreshSnapshots;
        // A pause after each load step, so that scenarios can watch a slow load.
        std::chrono::milliseconds loadStepDelay{0};
    };

    explicit VqPAppDelegate(Options options);
    ~VqPAppDelegate() override;

    // The application, once it has been made; none before.
    static VqPAppDelegate* sharedDelegate();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Called each frame by the loading screen: once the loading thread has finished,
    // finishes the loading on the main thread (which runs the start position's scene),
    // or ends the run with the load's error.
    void checkLoadingFinished();
    // Asks the loading thread to stop after its current step and waits for it; the model
    // graph is the main thread's again. Does nothing when no thread runs.
    void stopLoadingThread();
    // 0, or 1 once the run has been ended by an error.
    int exitStatus() const { return m_exitStatus; }

    // The design resolution and policy for the general settings; nothing without them.
    static void setupScreen();
    // The policy that "Screen Adjustment" picks for a window of `window` design points.
    static ResolutionPolicy resolutionPolicyFor(int screenAdjustment, int orientation, const CCSize& window);
    // A launch slower than this (strictly) marks a slow machine.
    static bool isSlowStart(std::chrono::duration<double> launchTime) { return launchTime.count() > 0.4; }

private:
    void startLoadingThread();
    void loadingThreadMain();
    bool loadNextStep();
    void finishLoading();
    void prepareLoadedModels();
    // The held level section's world, then the "Load" screen, then the "Load" scene;
    // false when none opens or the one opened builds no scene.
    bool openStartPosition();
    bool openHeldLevelSection();
    void pauseSoundsForBackground();
    void resumeSoundsFromBackground();
    // Prints `message` on standard error and ends the run with status 1.
    void endRunWithError(const std::string& message);

    Options m_options;
    std::thread m_loadingThread;
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_loadingDone{false};
    // Written by the loading thread before it sets m_loadingDone; read after.
    bool m_loadFailed = false;
    std::string m_loadError;
    int m_exitStatus = 0;
    // What going to the background paused, so coming back resumes no more than that.
    std::vector<int> m_effectsPausedInBackground;
};
