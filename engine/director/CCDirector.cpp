/*
 * Implements the shared director: a singleton made on first use that owns the scheduler, action
 * manager, dispatchers and accelerometer, holds a running and a pending scene, and steps one frame
 * per mainLoop call. A scene change is only recorded when asked and carried out inside the frame
 * after the scheduler has run, so no scene exits in the middle of its own update. Frame callbacks
 * live in a static list outside any director and survive a purge. A purge asked for with end()
 * runs at the next loop step in place of a frame.
 */
#include "director/CCDirector.h"

#include "actions/CCActionManager.h"
#include "base/CCAutoreleasePool.h"
#include "base/MatrixStack.h"
#include "director/CCScheduler.h"
#include "dispatch/CCAccelerometer.h"
#include "gl/CCGLProgram.h"
#include "gl/CCShaderCache.h"
#include "dispatch/CCKeypadDispatcher.h"
#include "dispatch/CCTouchDispatcher.h"
#include "labels/CCBMFontConfiguration.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCEngineLog.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Cleared by purgeDirector, so the next sharedDirector() call makes a new director.
CCDirector* g_sharedDirector = nullptr;

// Depth of the orthographic projection in points each side of z = 0.
constexpr float kProjectionDepth = 1024.0f;

struct FrameCallback {
    unsigned int id;
    std::function<void()> callback;
};

std::vector<FrameCallback>& frameCallbacks()
{
    static std::vector<FrameCallback> callbacks;
    return callbacks;
}

unsigned int g_lastFrameCallbackId = 0;

bool isFrameCallbackRegistered(unsigned int id)
{
    const std::vector<FrameCallback>& callbacks = frameCallbacks();
    return std::any_of(callbacks.begin(), callbacks.end(), [id](const FrameCallback& c) { return c.id == id; });
}
} // namespace

CCDirector* CCDirector::sharedDirector()
{
    if (g_sharedDirector == nullptr) {
        g_sharedDirector = new CCDirector();
    }
    return g_sharedDirector;
}

CCDirector* CCDirector::existingDirector()
{
    return g_sharedDirector;
}

CCDirector::CCDirector()
    : m_scheduler(new CCScheduler()),
      m_actionManager(new CCActionManager()),
      m_touchDispatcher(new CCTouchDispatcher()),
      m_keypadDispatcher(new CCKeypadDispatcher()),
      m_accelerometer(new CCAccelerometer())
{
    // The action manager runs every frame at system priority, unpaused, for as long as the
    // director lives.
    m_scheduler->scheduleUpdateForTarget(m_actionManager, kCCPrioritySystem, false);
}

CCDirector::~CCDirector()
{
    // Nodes that outlive the director keep their own references to these two.
    m_scheduler->unscheduleUpdateForTarget(m_actionManager);
    m_actionManager->release();
    m_scheduler->release();
    delete m_touchDispatcher;
    delete m_keypadDispatcher;
    delete m_accelerometer;
}

// --- scenes ------------------------------------------------------------------------------------

void CCDirector::runWithScene(CCScene* scene)
{
    replaceScene(scene);
    startAnimation();
}

void CCDirector::replaceScene(CCScene* scene)
{
    if (scene == nullptr) {
        ccEngineLog("CCDirector: a null scene was ignored");
        return;
    }
    assignRetained(m_nextScene, scene);
}

void CCDirector::swapScenes()
{
    if (m_nextScene == nullptr) {
        return;
    }
    // The old scene's onExit and cleanup run before the new scene's onEnter.
    exitRunningScene();
    m_runningScene = m_nextScene;
    m_nextScene = nullptr;
    m_runningScene->onEnter();
    m_runningScene->onEnterTransitionDidFinish();
}

void CCDirector::exitRunningScene()
{
    if (m_runningScene == nullptr) {
        return;
    }
    // m_runningScene is cleared before the exit hooks run, so a hook that reaches this method
    // again finds no scene and cannot release it twice.
    CCScene* leaving = m_runningScene;
    m_runningScene = nullptr;
    leaving->onExitTransitionDidStart();
    leaving->onExit();
    leaving->cleanup();
    leaving->release();
}

// --- frame -------------------------------------------------------------------------------------

void CCDirector::mainLoop()
{
    if (m_purgeInNextLoop) {
        // purgeDirector may release and delete this director, so the step returns at once and
        // skips the pool drain.
        purgeDirector();
        return;
    }
    if (m_animating) {
        drawScene();
    }
    CCPoolManager::sharedPoolManager()->finalize();
}

void CCDirector::drawScene()
{
    const float dt = nextDeltaTime();
    m_drawCount = 0;
    runFrameCallbacks();
    m_scheduler->update(dt);
    // Scenes swap after callbacks and scheduled updates, so a replaceScene made from either is
    // drawn in this same frame.
    swapScenes();
    m_elapsedTime += dt;
    CCGLProgram::setFrameTime(static_cast<float>(m_elapsedTime));
    loadProjection();
    if (m_view != nullptr) {
        m_view->prepareFrame();
    }
    if (m_runningScene != nullptr) {
        // Push and pop bracket the visit, so transforms the scene multiplies onto the copy are
        // gone afterwards.
        kmGLPushMatrix();
        m_runningScene->visit();
        kmGLPopMatrix();
    }
    if (m_view != nullptr) {
        m_view->swapBuffers();
    }
    ++m_totalFrames;
}

void CCDirector::loadProjection()
{
    const CCSize size = getWinSize();
    selectMatrixStack(MatrixStack::Projection);
    // For a 480 x 320 design size this maps x 0..480 and y 0..320 onto -1..1, with z from -1024 to
    // 1024 points.
    loadMatrix(orthographicProjection(0.0f, size.width, 0.0f, size.height, -kProjectionDepth, kProjectionDepth));
    selectMatrixStack(MatrixStack::ModelView);
    loadMatrix(identityMatrix());
}

float CCDirector::nextDeltaTime()
{
    const auto now = std::chrono::steady_clock::now();
    float dt = m_fixedDeltaTime;
    // A fixed time above zero wins; otherwise the gap since the last frame is used, or 0 when no
    // start time is set. Example: fixed 0.02 gives 0.02 whatever the clock says.
    if (dt <= 0.0f) {
        dt = m_lastFrameTime ? std::chrono::duration<float>(now - *m_lastFrameTime).count() : 0.0f;
    }
    // Stored even under a fixed time, so going back to 0 measures from the latest frame rather
    // than an old one.
    m_lastFrameTime = now;
    return std::max(dt, 0.0f);
}

void CCDirector::runFrameCallbacks()
{
    // A copy, so a callback may add or remove callbacks.
    const std::vector<FrameCallback> callbacks = frameCallbacks();
    for (const FrameCallback& entry : callbacks) {
        // Skips entries removed by an earlier callback this frame; entries added now are not in
        // the copy, so they first run next frame.
        if (isFrameCallbackRegistered(entry.id)) {
            entry.callback();
        }
    }
}

unsigned int CCDirector::addFrameCallback(std::function<void()> callback)
{
    if (!callback) {
        ccEngineLog("CCDirector::addFrameCallback: an empty callback was ignored");
        // 0 never names a callback, because ids are pre-incremented from 0.
        return 0;
    }
    frameCallbacks().push_back({++g_lastFrameCallbackId, std::move(callback)});
    return g_lastFrameCallbackId;
}

void CCDirector::removeFrameCallback(unsigned int id)
{
    std::erase_if(frameCallbacks(), [id](const FrameCallback& entry) { return entry.id == id; });
}

void CCDirector::end()
{
    m_purgeInNextLoop = true;
}

void CCDirector::purgeDirector()
{
    exitRunningScene();
    releaseHeld(m_nextScene);
    if (g_sharedDirector == this) {
        g_sharedDirector = nullptr;
    }
    release();
}

void CCDirector::purgeCachedData()
{
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    CCBMFontConfiguration::purgeCachedConfigurations();
    CCShaderCache::purgeSharedShaderCache();
}

void CCDirector::setAnimationInterval(double interval)
{
    if (!std::isfinite(interval) || interval <= 0.0) {
        ccEngineLog("CCDirector::setAnimationInterval: %g is not a frame time; ignored", interval);
        return;
    }
    m_animationInterval = interval;
}

void CCDirector::stopAnimation()
{
    m_animating = false;
}

void CCDirector::startAnimation()
{
    m_animating = true;
    m_lastFrameTime = std::chrono::steady_clock::now();
}

void CCDirector::setFixedDeltaTime(float dt)
{
    if (!std::isfinite(dt) || dt < 0.0f) {
        ccEngineLog("CCDirector::setFixedDeltaTime: %g is not a frame time; ignored", static_cast<double>(dt));
        return;
    }
    m_fixedDeltaTime = dt;
}

// --- view and sizes ----------------------------------------------------------------------------

void CCDirector::setOpenGLView(CCEGLView* view)
{
    m_view = view;
}

CCSize CCDirector::getWinSize() const
{
    return m_view != nullptr ? m_view->getDesignResolutionSize() : kCCDefaultFrameSize;
}

CCSize CCDirector::getVisibleSize() const
{
    return m_view != nullptr ? m_view->getVisibleSize() : getWinSize();
}

CCPoint CCDirector::getVisibleOrigin() const
{
    return m_view != nullptr ? m_view->getVisibleOrigin() : CCPointZero;
}

CCPoint CCDirector::convertToGL(const CCPoint& viewPoint) const
{
    // Flipping y against the window height is its own inverse, so both directions use it; with
    // height 320, view y 20 becomes 300.
    return {viewPoint.x, getWinSize().height - viewPoint.y};
}

CCPoint CCDirector::convertToUI(const CCPoint& glPoint) const
{
    return {glPoint.x, getWinSize().height - glPoint.y};
}
