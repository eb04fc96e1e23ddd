/*
 * Keeps the frame size, zoom factor and design resolution in step, and turns window input into
 * engine calls. Every size change goes through updateLayout, which recomputes the layout and, when
 * there is a window and a GL context, the viewport; the setters also resize a window that is not
 * fullscreen. pollEvents pumps window events with this view as their target, and the handlers
 * below take sizes, minimising, messages, keys and touches. Touches are retained in
 * m_activeTouches by finger id from began until an end or cancel is dispatched, when they are
 * erased and released.
 */
#include "platform/CCEGLView.h"

#include "director/CCDirector.h"
#include "dispatch/CCTouch.h"
#include "dispatch/CCTouchDispatcher.h"
#include "gl/CCFrameImage.h"
#include "gl/CCGL.h"
#include "gl/CCGLContext.h"
#include "platform/CCApplication.h"
#include "platform/CCEngineLog.h"
#include "platform/CCGLWindow.h"
#include "platform/CCWindowEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// More fingers than any desktop produces; further touches are ignored.
constexpr size_t kMaxActiveTouches = 10;
} // namespace

// Until a frame size or a design size is set, the layout is the identity on the default frame.
CCEGLView::CCEGLView() : m_layout(ccIdentityResolutionLayout(kCCDefaultFrameSize)) {}

CCEGLView::~CCEGLView()
{
    // Touches still active at destruction are released without being cancelled to the dispatcher.
    for (const auto& [id, touch] : m_activeTouches) {
        touch->release();
    }
}

CCEGLView* CCEGLView::sharedOpenGLView()
{
    // Made once in a function-local static and never deleted. A failed openWindow leaves it
    // headless, and nothing here tries again.
    static CCEGLView* view = [] {
        auto* made = new CCEGLView();
        made->openWindow();
        return made;
    }();
    return view;
}

// --- sizes -------------------------------------------------------------------------------------

void CCEGLView::setFrameSize(float width, float height)
{
    const CCSize size(width, height);
    if (!ccIsUsableResolutionSize(size)) {
        ccEngineLog("CCEGLView::setFrameSize: %g x %g is not a window size; ignored", static_cast<double>(width),
                    static_cast<double>(height));
        return;
    }
    m_frameSize = size;
    updateLayout();
    resizeWindowToFrame();
}

void CCEGLView::resizeWindowToFrame()
{
    if (m_window && !m_window->isFullscreen()) {
        // Window pixels are frame size times zoom, rounded: a 960 x 640 frame at zoom 1.5 asks for
        // 1440 x 960. Fullscreen windows keep their size.
        m_window->setSize(static_cast<int>(std::lround(m_frameSize.width * m_frameZoomFactor)),
                          static_cast<int>(std::lround(m_frameSize.height * m_frameZoomFactor)));
    }
}

void CCEGLView::setFrameZoomFactor(float zoomFactor)
{
    if (!std::isfinite(zoomFactor) || zoomFactor <= 0.0f) {
        ccEngineLog("CCEGLView::setFrameZoomFactor: %g is not a zoom factor; ignored", static_cast<double>(zoomFactor));
        return;
    }
    m_frameZoomFactor = zoomFactor;
    // The viewport depends on the zoom even when the layout itself is unchanged.
    applyViewport();
    resizeWindowToFrame();
}

void CCEGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    const CCSize size(width, height);
    if (!ccIsUsableResolutionSize(size)) {
        ccEngineLog("CCEGLView::setDesignResolutionSize: %g x %g is not a design size; ignored",
                    static_cast<double>(width), static_cast<double>(height));
        return;
    }
    if (!ccIsResolutionPolicy(policy)) {
        ccEngineLog("CCEGLView::setDesignResolutionSize: unknown policy %d; show all is used", static_cast<int>(policy));
        policy = kResolutionShowAll;
    }
    // Kept as an optional so updateLayout can tell a set design size from none; until one is set,
    // the layout follows the frame one to one.
    m_requestedDesignSize = size;
    m_policy = policy;
    updateLayout();
}

void CCEGLView::updateLayout()
{
    m_layout = m_requestedDesignSize ? ccComputeResolutionLayout(m_frameSize, *m_requestedDesignSize, m_policy)
                                     : ccIdentityResolutionLayout(m_frameSize);
    applyViewport();
}

void CCEGLView::applyViewport() const
{
    if (!m_window || !ccGLHasContext()) {
        return;
    }
    const CCRect& port = m_layout.viewPort;
    const float zoom = m_frameZoomFactor;
    // The layout's viewport is in frame pixels; multiplying by the zoom and rounding gives GL
    // pixels, so origin x 10.3 at zoom 2 becomes 21.
    glViewport(static_cast<GLint>(std::lround(port.origin.x * zoom)), static_cast<GLint>(std::lround(port.origin.y * zoom)),
               static_cast<GLsizei>(std::lround(port.size.width * zoom)),
               static_cast<GLsizei>(std::lround(port.size.height * zoom)));
}

void CCEGLView::setViewName(const std::string& name)
{
    m_viewName = name;
    if (m_window) {
        m_window->setTitle(name);
    }
}

// --- window ------------------------------------------------------------------------------------

bool CCEGLView::openWindow()
{
    if (m_window) {
        return true;
    }
    // Without DISPLAY, the view stays headless and returns false before trying to open anything.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        return false;
    }
    m_window = CCGLWindow::open(m_viewName, static_cast<int>(std::lround(m_frameSize.width * m_frameZoomFactor)),
                                static_cast<int>(std::lround(m_frameSize.height * m_frameZoomFactor)));
    if (!m_window) {
        ccEngineLog("CCEGLView: no window; drawing is off");
        return false;
    }
    // The frame is derived from the size the window actually got, which may differ from the size
    // asked for.
    applyWindowSize(static_cast<int>(m_window->getSize().width), static_cast<int>(m_window->getSize().height));
    return true;
}

void CCEGLView::closeWindow()
{
    // These captures would never be called, since no frame will be swapped for them.
    m_pendingCaptures.clear();
    m_window.reset();
    // Cleared directly rather than through setMinimised, so the application gets no foreground
    // call.
    m_minimised = false;
}

SDL_Window* CCEGLView::getWindow() const
{
    return m_window ? m_window->getHandle() : nullptr;
}

unsigned long CCEGLView::getX11WindowId() const
{
    return m_window ? m_window->getX11WindowId() : 0;
}

void CCEGLView::setFullscreen(bool fullscreen)
{
    if (m_window) {
        m_window->setFullscreen(fullscreen);
    }
}

bool CCEGLView::isFullscreen() const
{
    return m_window && m_window->isFullscreen();
}

void CCEGLView::setWindowPosition(int x, int y)
{
    if (m_window) {
        m_window->setPosition(x, y);
    }
}

CCRect CCEGLView::getDisplayBounds() const
{
    return m_window ? m_window->getDisplayBounds() : kCCHeadlessDisplayBounds;
}

bool CCEGLView::setWindowIcon(const std::string& fileName)
{
    return m_window && m_window->setIcon(fileName);
}

// --- messages and window events ------------------------------------------------------------

void CCEGLView::postMessage(unsigned int message, uintptr_t wParam, intptr_t lParam)
{
    ccPushWindowMessage(message, wParam, lParam);
}

void CCEGLView::pollEvents()
{
    // Id 0 is passed when the view is headless.
    ccPumpWindowEvents(*this, m_window ? m_window->getEventWindowId() : 0);
}

void CCEGLView::handleMessage(unsigned int message, uintptr_t wParam, intptr_t lParam)
{
    bool processed = false;
    if (m_wndProc) {
        m_wndProc(message, wParam, lParam, processed);
    }
    // Only close has a default action; any other unprocessed message is dropped.
    if (!processed && message == kCCMessageClose) {
        CCDirector::sharedDirector()->end();
    }
}

void CCEGLView::handleKeyboardEvent(const CCKeyboardEvent& event)
{
    if (m_keyboardHook) {
        m_keyboardHook(event);
    }
}

void CCEGLView::applyWindowSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    // For example, a 1440 x 960 window at zoom 1.5 is a 960 x 640 frame. The comparison comes
    // before the assignment so the hook fires only on a real change, yet the layout is recomputed
    // either way. The hook gets window pixels, not the frame size.
    const CCSize frameSize(static_cast<float>(width) / m_frameZoomFactor, static_cast<float>(height) / m_frameZoomFactor);
    const bool changed = frameSize != m_frameSize;
    m_frameSize = frameSize;
    updateLayout();
    if (changed && m_frameSizeHook) {
        m_frameSizeHook(width, height);
    }
}

void CCEGLView::setMinimised(bool minimised)
{
    // Repeated reports are ignored, so the application hears each change once. The flag still
    // changes when there is no application.
    if (minimised == m_minimised) {
        return;
    }
    m_minimised = minimised;
    CCApplication* application = CCApplication::sharedApplication();
    if (application == nullptr) {
        return;
    }
    if (minimised) {
        application->applicationDidEnterBackground();
    } else {
        application->applicationWillEnterForeground();
    }
}

// --- frame -------------------------------------------------------------------------------------

void CCEGLView::prepareFrame()
{
    if (!m_window) {
        return;
    }
    applyViewport();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void CCEGLView::swapBuffers()
{
    if (!m_window) {
        return;
    }
    // The framebuffer is read once, before the swap while it still holds the finished frame, and
    // every capture shares it. Its size is the window's, not the frame's.
    if (!m_pendingCaptures.empty()) {
        const CCSize size = m_window->getSize();
        const CCFrameImage frame =
            CCFrameImage::readFramebuffer(0, 0, static_cast<int>(size.width), static_cast<int>(size.height));
        // Moved out before calling, so a capture that asks for another frame is queued for the
        // next swap instead of this loop. clear leaves the moved-from vector certainly empty.
        const auto captures = std::move(m_pendingCaptures);
        m_pendingCaptures.clear();
        for (const auto& capture : captures) {
            capture(frame);
        }
    }
    m_window->swapBuffers();
}

void CCEGLView::captureNextFrame(std::function<void(const CCFrameImage&)> capture)
{
    // Headless views and empty callbacks are dropped here, which is why captures never run without
    // a window.
    if (m_window && capture) {
        m_pendingCaptures.push_back(std::move(capture));
    }
}

// --- touches -----------------------------------------------------------------------------------

CCPoint CCEGLView::windowToView(float x, float y) const
{
    // Undoes the zoom, the viewport offset and the scale: at zoom 2, viewport origin x 40 and
    // scaleX 1.5, window x 200 gives (100 - 40) / 1.5 = 40.
    return {(x / m_frameZoomFactor - m_layout.viewPort.origin.x) / m_layout.scaleX,
            (y / m_frameZoomFactor - m_layout.viewPort.origin.y) / m_layout.scaleY};
}

void CCEGLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[])
{
    handleTouches(TouchPhase::Began, count, ids, xs, ys);
}

void CCEGLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[])
{
    handleTouches(TouchPhase::Moved, count, ids, xs, ys);
}

void CCEGLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[])
{
    handleTouches(TouchPhase::Ended, count, ids, xs, ys);
}

void CCEGLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[])
{
    handleTouches(TouchPhase::Cancelled, count, ids, xs, ys);
}

void CCEGLView::handleTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[])
{
    if (count <= 0 || ids == nullptr || xs == nullptr || ys == nullptr) {
        return;
    }
    CCTouchList touches;
    for (int i = 0; i < count; ++i) {
        const auto found = m_activeTouches.find(ids[i]);
        CCTouch* touch = found == m_activeTouches.end() ? nullptr : found->second;
        // Looked up before any new touch is made, so a second Began for the same id in one report
        // finds the touch just created and is skipped.
        if (touch != nullptr && std::find(touches.begin(), touches.end(), touch) != touches.end()) {
            continue; // the same finger twice in one report
        }
        if (phase == TouchPhase::Began) {
            if (touch != nullptr) {
                // A Began for a finger that is still active means its end was missed: the old
                // touch is cancelled, erased and released before a new one takes the id.
                cancelStaleTouch(touch);
            }
            // The eleventh finger is dropped, and its later moves and ends find no entry and are
            // skipped too.
            if (m_activeTouches.size() >= kMaxActiveTouches) {
                continue;
            }
            // Owned by m_activeTouches until dispatch releases it on end or cancel, or until the
            // destructor does.
            touch = new CCTouch();
            m_activeTouches[ids[i]] = touch;
        } else if (touch == nullptr) {
            continue;
        }
        const CCPoint place = windowToView(xs[i], ys[i]);
        touch->setTouchInfo(ids[i], place.x, place.y);
        touches.push_back(touch);
    }
    if (!touches.empty()) {
        dispatch(phase, touches);
    }
}

void CCEGLView::cancelStaleTouch(CCTouch* touch)
{
    dispatch(TouchPhase::Cancelled, {touch});
}

void CCEGLView::dispatch(TouchPhase phase, const CCTouchList& touches)
{
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    switch (phase) {
    // Began and Moved return early, which leaves the touches active.
    case TouchPhase::Began:
        dispatcher->touchesBegan(touches, nullptr);
        return;
    case TouchPhase::Moved:
        dispatcher->touchesMoved(touches, nullptr);
        return;
    case TouchPhase::Ended:
        dispatcher->touchesEnded(touches, nullptr);
        break;
    case TouchPhase::Cancelled:
        dispatcher->touchesCancelled(touches, nullptr);
        break;
    }
    // Ended and cancelled touches are finished.
    for (CCTouch* touch : touches) {
        // Erased and released only after the dispatcher has been given them. The key is the id set
        // from ids[i] in handleTouches.
        m_activeTouches.erase(touch->getID());
        touch->release();
    }
}
