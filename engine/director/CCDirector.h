// CCDirector: runs one scene at a time and drives the frame. One step of the main loop
// (mainLoop) takes the frame time, runs the frame callbacks and the scheduler, swaps in
// a scene that was asked for, hands the shaders the time run so far (CC_Time), draws the running scene (the view clears the window and
// shows the frame) and drains the main thread's autorelease pool. Without a window
// (headless) the scene is still visited but nothing reaches GL; without a view the
// window size is the default frame size.
#pragma once

#include "base/CCGeometry.h"
#include "base/CCObject.h"

#include <chrono>
#include <functional>
#include <optional>

class CCAccelerometer;
class CCActionManager;
class CCEGLView;
class CCKeypadDispatcher;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;

class CCDirector : public CCObject {
public:
    // Made on first use; usable before a view is attached.
    static CCDirector* sharedDirector();
    // The shared director when one exists, else null; never makes one (for code that
    // may run after a purge, such as destructors of nodes let go late).
    static CCDirector* existingDirector();

    // --- scenes ---------------------------------------------------------------------
    // Starts the first scene; it enters at the next main-loop step. With a scene already
    // running this acts as replaceScene.
    void runWithScene(CCScene* scene);
    // The running scene exits and is cleaned up, and `scene` enters, at the next
    // main-loop step (never in the middle of a dispatch or update).
    void replaceScene(CCScene* scene);
    CCScene* getRunningScene() const { return m_runningScene; }

    // --- frame ----------------------------------------------------------------------
    // One frame; see the banner.
    void mainLoop();
    // Ends the run at the next main-loop step: the running scene exits and the director
    // is purged.
    void end();
    bool isEndRequested() const { return m_purgeInNextLoop; }
    // Purges now: the running scene exits and is cleaned up, the dispatchers go and the
    // next sharedDirector() call makes a fresh director.
    void purgeDirector();
    // The engine's shared caches let go of what they hold, users before the caches they
    // draw from: sprite frames, textures, bitmap-font configurations, shader programs.
    static void purgeCachedData();

    // Seconds per frame the run loop aims at (1/60 by default).
    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return m_animationInterval; }
    // A stopped director's main loop runs no frame. The first frame after a start does
    // not count the time spent stopped.
    void stopAnimation();
    void startAnimation();
    // A fixed frame time in seconds (for tests and scenario runs); 0 measures real time.
    void setFixedDeltaTime(float dt);
    float getFixedDeltaTime() const { return m_fixedDeltaTime; }
    unsigned int getTotalFrames() const { return m_totalFrames; }
    // Draw calls made since the current frame began; custom drawing code adds its own.
    void addDraws(unsigned int count) { m_drawCount += count; }
    unsigned int getDrawCount() const { return m_drawCount; }

    // Runs `callback` at the start of every frame, on the main thread, until removed.
    // Callbacks outlive a purge of the director. Returns an id for removeFrameCallback.
    static unsigned int addFrameCallback(std::function<void()> callback);
    static void removeFrameCallback(unsigned int id);

    // --- view and sizes -------------------------------------------------------------
    // Not owned; the view is a process-wide singleton.
    void setOpenGLView(CCEGLView* view);
    CCEGLView* getOpenGLView() const { return m_view; }
    // The design size in points (the effective one under fixed width or height).
    CCSize getWinSize() const;
    CCSize getVisibleSize() const;
    CCPoint getVisibleOrigin() const;
    // Where the visible area starts in design points: the visible origin.
    CCPoint getContentOffset() const { return getVisibleOrigin(); }
    // View coordinates (origin top left, y down) to GL coordinates and back.
    CCPoint convertToGL(const CCPoint& viewPoint) const;
    CCPoint convertToUI(const CCPoint& glPoint) const;

    // --- services -------------------------------------------------------------------
    CCScheduler* getScheduler() const { return m_scheduler; }
    CCActionManager* getActionManager() const { return m_actionManager; }
    CCTouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher; }
    CCKeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher; }
    CCAccelerometer* getAccelerometer() const { return m_accelerometer; }

private:
    CCDirector();
    ~CCDirector() override;

    float nextDeltaTime();
    void runFrameCallbacks();
    void swapScenes();
    void drawScene();
    // The projection of the design size in points, lower left at the origin, and an
    // identity model-view.
    void loadProjection();
    void exitRunningScene();

    CCScene* m_runningScene = nullptr;
    CCScene* m_nextScene = nullptr;
    CCEGLView* m_view = nullptr;
    CCScheduler* m_scheduler;
    CCActionManager* m_actionManager;
    CCTouchDispatcher* m_touchDispatcher;
    CCKeypadDispatcher* m_keypadDispatcher;
    CCAccelerometer* m_accelerometer;

    double m_animationInterval = 1.0 / 60.0;
    float m_fixedDeltaTime = 0.0f;
    bool m_animating = true;
    bool m_purgeInNextLoop = false;
    unsigned int m_totalFrames = 0;
    unsigned int m_drawCount = 0;
    // Seconds of frame time run so far: the shaders' CC_Time.
    double m_elapsedTime = 0.0;
    // Start of the last measured frame; empty before the first frame and after a start.
    std::optional<std::chrono::steady_clock::time_point> m_lastFrameTime;
};
