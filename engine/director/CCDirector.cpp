#include "director/CCDirector.h"

#include "actions/CCActionManager.h"
#include "base/CCAutoreleasePool.h"
#include "base/kmGL.h"
#include "director/CCScheduler.h"
#include "dispatch/CCAccelerometer.h"
#include "dispatch/CCKeypadDispatcher.h"
#include "dispatch/CCTouchDispatcher.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCEngineLog.h"

#include <algorithm>
#include <cmath>
#include <vector>

unsigned int g_uNumberOfDraws = 0;

namespace {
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

CCDirector::CCDirector()
    : m_pScheduler(new CCScheduler()),
      m_pActionManager(new CCActionManager()),
      m_pTouchDispatcher(new CCTouchDispatcher()),
      m_pKeypadDispatcher(new CCKeypadDispatcher()),
      m_pAccelerometer(new CCAccelerometer())
{
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
}

CCDirector::~CCDirector()
{
    // Nodes that outlive the director keep their own references to these two.
    m_pScheduler->unscheduleUpdateForTarget(m_pActionManager);
    m_pActionManager->release();
    m_pScheduler->release();
    delete m_pTouchDispatcher;
    delete m_pKeypadDispatcher;
    delete m_pAccelerometer;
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
    scene->retain();
    CC_SAFE_RELEASE(m_pNextScene);
    m_pNextScene = scene;
}

void CCDirector::swapScenes()
{
    if (m_pNextScene == nullptr) {
        return;
    }
    exitRunningScene();
    m_pRunningScene = m_pNextScene;
    m_pNextScene = nullptr;
    m_pRunningScene->onEnter();
    m_pRunningScene->onEnterTransitionDidFinish();
}

void CCDirector::exitRunningScene()
{
    if (m_pRunningScene == nullptr) {
        return;
    }
    CCScene* leaving = m_pRunningScene;
    m_pRunningScene = nullptr;
    leaving->onExitTransitionDidStart();
    leaving->onExit();
    leaving->cleanup();
    leaving->release();
}

// --- frame -------------------------------------------------------------------------------------

void CCDirector::mainLoop()
{
    if (m_bPurgeInNextLoop) {
        purgeDirector();
        return;
    }
    if (m_bAnimating) {
        drawScene();
    }
    CCPoolManager::sharedPoolManager()->finalize();
}

void CCDirector::drawScene()
{
    const float dt = nextDeltaTime();
    g_uNumberOfDraws = 0;
    runFrameCallbacks();
    m_pScheduler->update(dt);
    swapScenes();
    loadProjection();
    if (m_pView != nullptr) {
        m_pView->prepareFrame();
    }
    if (m_pRunningScene != nullptr) {
        kmGLPushMatrix();
        m_pRunningScene->visit();
        kmGLPopMatrix();
    }
    if (m_pView != nullptr) {
        m_pView->swapBuffers();
    }
    ++m_uTotalFrames;
}

void CCDirector::loadProjection()
{
    const CCSize size = getWinSize();
    kmMat4 projection;
    kmMat4OrthographicProjection(&projection, 0.0f, size.width, 0.0f, size.height, -kProjectionDepth,
                                 kProjectionDepth);
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmGLMultMatrix(&projection);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
}

float CCDirector::nextDeltaTime()
{
    const auto now = std::chrono::steady_clock::now();
    float dt = m_fFixedDeltaTime;
    if (dt <= 0.0f) {
        dt = m_lastFrameTime ? std::chrono::duration<float>(now - *m_lastFrameTime).count() : 0.0f;
    }
    m_lastFrameTime = now;
    return std::max(dt, 0.0f);
}

void CCDirector::runFrameCallbacks()
{
    // A copy, so a callback may add or remove callbacks.
    const std::vector<FrameCallback> callbacks = frameCallbacks();
    for (const FrameCallback& entry : callbacks) {
        if (isFrameCallbackRegistered(entry.id)) {
            entry.callback();
        }
    }
}

unsigned int CCDirector::addFrameCallback(std::function<void()> callback)
{
    if (!callback) {
        ccEngineLog("CCDirector::addFrameCallback: an empty callback was ignored");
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
    m_bPurgeInNextLoop = true;
}

void CCDirector::purgeDirector()
{
    exitRunningScene();
    CC_SAFE_RELEASE_NULL(m_pNextScene);
    if (g_sharedDirector == this) {
        g_sharedDirector = nullptr;
    }
    release();
}

void CCDirector::setAnimationInterval(double interval)
{
    if (!std::isfinite(interval) || interval <= 0.0) {
        ccEngineLog("CCDirector::setAnimationInterval: %g is not a frame time; ignored", interval);
        return;
    }
    m_dAnimationInterval = interval;
}

void CCDirector::stopAnimation()
{
    m_bAnimating = false;
}

void CCDirector::startAnimation()
{
    m_bAnimating = true;
    m_lastFrameTime = std::chrono::steady_clock::now();
}

void CCDirector::setFixedDeltaTime(float dt)
{
    if (!std::isfinite(dt) || dt < 0.0f) {
        ccEngineLog("CCDirector::setFixedDeltaTime: %g is not a frame time; ignored", static_cast<double>(dt));
        return;
    }
    m_fFixedDeltaTime = dt;
}

// --- view and sizes ----------------------------------------------------------------------------

void CCDirector::setOpenGLView(CCEGLView* view)
{
    m_pView = view;
}

CCSize CCDirector::getWinSize() const
{
    return m_pView != nullptr ? m_pView->getDesignResolutionSize() : kCCDefaultFrameSize;
}

CCSize CCDirector::getVisibleSize() const
{
    return m_pView != nullptr ? m_pView->getVisibleSize() : getWinSize();
}

CCPoint CCDirector::getVisibleOrigin() const
{
    return m_pView != nullptr ? m_pView->getVisibleOrigin() : CCPointZero;
}

CCPoint CCDirector::convertToGL(const CCPoint& viewPoint) const
{
    return {viewPoint.x, getWinSize().height - viewPoint.y};
}

CCPoint CCDirector::convertToUI(const CCPoint& glPoint) const
{
    return {glPoint.x, getWinSize().height - glPoint.y};
}
