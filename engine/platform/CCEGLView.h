// CCEGLView: the player's view of the window: frame size, design resolution and policy,
// the resulting scale, viewport and visible area, and the conversion of window
// positions into touches. This class keeps the policy state; it has no window of its
// own (headless), so a windowed build adds the window on top of it.
#pragma once

#include "base/CCGeometry.h"
#include "dispatch/CCTouchDelegate.h"
#include "platform/CCResolutionPolicy.h"

#include <map>
#include <optional>
#include <string>

class CCTouch;

class CCEGLView {
public:
    CCEGLView();
    CCEGLView(const CCEGLView&) = delete;
    CCEGLView& operator=(const CCEGLView&) = delete;
    virtual ~CCEGLView();

    // The process's view, made on first use.
    static CCEGLView* sharedOpenGLView();

    // Window size in pixels; sizes that are not finite and positive are refused with a
    // log line. The design layout is recomputed at once.
    virtual void setFrameSize(float width, float height);
    const CCSize& getFrameSize() const { return m_obFrameSize; }
    // Window pixels per frame pixel; refused unless finite and positive.
    void setFrameZoomFactor(float zoomFactor);
    float getFrameZoomFactor() const { return m_fFrameZoomFactor; }

    // Lays the design size out on the frame; an unknown policy number is taken as show
    // all (with a log line), an unusable size is refused.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size in effect; the frame size until a design size is set.
    const CCSize& getDesignResolutionSize() const { return m_layout.designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_ePolicy; }
    float getScaleX() const { return m_layout.scaleX; }
    float getScaleY() const { return m_layout.scaleY; }
    const CCRect& getViewPortRect() const { return m_layout.viewPort; }
    CCSize getVisibleSize() const { return m_layout.visibleSize; }
    CCPoint getVisibleOrigin() const { return m_layout.visibleOrigin; }

    void setViewName(const std::string& name) { m_viewName = name; }
    const std::string& getViewName() const { return m_viewName; }

    // Touches from the window: `ids` identify fingers, (xs, ys) are window pixels from
    // the top left. They reach the director's touch dispatcher in design points.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);

private:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    void updateLayout();
    // Window pixels to view coordinates (design points, origin top left).
    CCPoint windowToView(float x, float y) const;
    void handleTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]);
    void dispatch(TouchPhase phase, const CCTouchList& touches);
    // Ends a touch whose release never arrived, so its finger can touch again.
    void cancelStaleTouch(CCTouch* touch);

    CCSize m_obFrameSize = kCCDefaultFrameSize;
    float m_fFrameZoomFactor = 1.0f;
    std::optional<CCSize> m_requestedDesignSize;
    ResolutionPolicy m_ePolicy = kResolutionUnKnown;
    CCResolutionLayout m_layout;
    std::string m_viewName;
    // Touches in progress by finger id (retained).
    std::map<int, CCTouch*> m_activeTouches;
};
