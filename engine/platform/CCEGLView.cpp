#include "platform/CCEGLView.h"

#include "director/CCDirector.h"
#include "dispatch/CCTouch.h"
#include "dispatch/CCTouchDispatcher.h"
#include "platform/CCEngineLog.h"

#include <algorithm>
#include <cmath>

namespace {
// More fingers than any desktop produces; further touches are ignored.
constexpr size_t kMaxActiveTouches = 10;
} // namespace

CCEGLView::CCEGLView() : m_layout(ccIdentityResolutionLayout(kCCDefaultFrameSize)) {}

CCEGLView::~CCEGLView()
{
    for (const auto& [id, touch] : m_activeTouches) {
        touch->release();
    }
}

CCEGLView* CCEGLView::sharedOpenGLView()
{
    static CCEGLView view;
    return &view;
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
    m_obFrameSize = size;
    updateLayout();
}

void CCEGLView::setFrameZoomFactor(float zoomFactor)
{
    if (!std::isfinite(zoomFactor) || zoomFactor <= 0.0f) {
        ccEngineLog("CCEGLView::setFrameZoomFactor: %g is not a zoom factor; ignored", static_cast<double>(zoomFactor));
        return;
    }
    m_fFrameZoomFactor = zoomFactor;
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
    m_requestedDesignSize = size;
    m_ePolicy = policy;
    updateLayout();
}

void CCEGLView::updateLayout()
{
    m_layout = m_requestedDesignSize ? ccComputeResolutionLayout(m_obFrameSize, *m_requestedDesignSize, m_ePolicy)
                                     : ccIdentityResolutionLayout(m_obFrameSize);
}

// --- touches -----------------------------------------------------------------------------------

CCPoint CCEGLView::windowToView(float x, float y) const
{
    return {(x / m_fFrameZoomFactor - m_layout.viewPort.origin.x) / m_layout.scaleX,
            (y / m_fFrameZoomFactor - m_layout.viewPort.origin.y) / m_layout.scaleY};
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
        if (touch != nullptr && std::find(touches.begin(), touches.end(), touch) != touches.end()) {
            continue; // the same finger twice in one report
        }
        if (phase == TouchPhase::Began) {
            if (touch != nullptr) {
                cancelStaleTouch(touch);
            }
            if (m_activeTouches.size() >= kMaxActiveTouches) {
                continue;
            }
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
        m_activeTouches.erase(touch->getID());
        touch->release();
    }
}
