// CCEGLView: the player's view of the window: frame size, design resolution and policy,
// the resulting scale, GL viewport and visible area, the conversion of window positions
// into touches, and the window itself when there is a display (the shared view opens
// one when DISPLAY is set; otherwise, and for views made directly, it stays headless:
// no window, no GL, the same arithmetic). With a window it also owns the frame's GL
// set-up and presentation, the window modes, and the message hook that sees the
// messages the game posts to its window.
#pragma once

#include "base/CCGeometry.h"
#include "dispatch/CCTouchDelegate.h"
#include "platform/CCResolutionPolicy.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CCFrameImage;
class CCGLWindow;
class CCTouch;
struct SDL_Window;

// Messages a game posts to its own window. Close ends the run unless the hook marks it
// processed; the engine does nothing else with a message.
constexpr unsigned int kCCMessageClose = 0x0010;
constexpr unsigned int kCCMessageSwitchFullscreen = 0x0400;

// Sees every posted message first, on the main thread; setting `processed` skips the
// engine's own handling.
using CCWindowProc = std::function<void(unsigned int message, uintptr_t wParam, intptr_t lParam, bool& processed)>;

// What the window's keyboard reports: a key going down or up, or the window gaining or
// losing the keyboard focus (a window that loses it hears no more key releases).
struct CCKeyboardEvent {
    enum class Kind { KeyDown, KeyUp, FocusGained, FocusLost };
    Kind kind = Kind::KeyDown;
    // SDL's scan code: where the key sits on the keyboard, whatever the layout.
    int scanCode = 0;
    // SDL's key code: what the key types in the current layout.
    int keyCode = 0;
    // A press the system repeats while the key is held.
    bool repeat = false;
};

// Hears every keyboard event of the window, on the main thread. The engine gives keys no
// meaning of its own: which key is the keypad's back key is the program's to say.
using CCKeyboardHook = std::function<void(const CCKeyboardEvent& event)>;

// Told, on the main thread, the new window size in pixels after a window size event
// changed the frame size, so the game can lay its design out anew.
using CCFrameSizeHook = std::function<void(int width, int height)>;

// The monitor a headless view pretends to have: twice the default frame, so that a
// windowed frame of half the monitor is the default frame.
constexpr CCRect kCCHeadlessDisplayBounds{0.0f, 0.0f, 2272.0f, 1280.0f};

class CCEGLView {
public:
    CCEGLView();
    CCEGLView(const CCEGLView&) = delete;
    CCEGLView& operator=(const CCEGLView&) = delete;
    virtual ~CCEGLView();

    // The process's view, made on first use; it opens the window then when DISPLAY is
    // set (and stays headless, logged, when that fails).
    static CCEGLView* sharedOpenGLView();

    // Window size in pixels; sizes that are not finite and positive are refused with a
    // log line. The design layout is recomputed at once, and a window that is not
    // fullscreen takes the new size.
    virtual void setFrameSize(float width, float height);
    const CCSize& getFrameSize() const { return m_frameSize; }
    // Window pixels per frame pixel; refused unless finite and positive. A window that
    // is not fullscreen is resized to match.
    void setFrameZoomFactor(float zoomFactor);
    float getFrameZoomFactor() const { return m_frameZoomFactor; }

    // Lays the design size out on the frame; an unknown policy number is taken as show
    // all (with a log line), an unusable size is refused.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size in effect; the frame size until a design size is set.
    const CCSize& getDesignResolutionSize() const { return m_layout.designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    float getScaleX() const { return m_layout.scaleX; }
    float getScaleY() const { return m_layout.scaleY; }
    const CCRect& getViewPortRect() const { return m_layout.viewPort; }
    CCSize getVisibleSize() const { return m_layout.visibleSize; }
    CCPoint getVisibleOrigin() const { return m_layout.visibleOrigin; }

    // The window title.
    void setViewName(const std::string& name);
    const std::string& getViewName() const { return m_viewName; }

    // --- window (absent headless) -----------------------------------------------------
    // Opens the window with the frame size and view name; false (logged) when there is
    // no display or it cannot be had. Does nothing when one is open.
    bool openWindow();
    // Ends the window and its GL context; the view carries on headless.
    void closeWindow();
    bool hasWindow() const { return m_window != nullptr; }
    // The SDL window, or null.
    SDL_Window* getWindow() const;
    // The X11 window id (for the input library), or 0.
    unsigned long getX11WindowId() const;
    // Desktop fullscreen on the window's display, or back to a normal window. The frame
    // size follows the window through its size events.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // Where a normal window stands on the desktop, in pixels.
    void setWindowPosition(int x, int y);
    // The bounds of the window's display; kCCHeadlessDisplayBounds headless.
    CCRect getDisplayBounds() const;
    // The window icon from an image file (".ico" too); false (logged) when it cannot be
    // read, and always headless.
    bool setWindowIcon(const std::string& fileName);

    // --- messages and window events -------------------------------------------------
    void setWndProc(CCWindowProc proc) { m_wndProc = std::move(proc); }
    // Queues a message for the main loop; callable from any thread once SDL runs.
    static void postMessage(unsigned int message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Handles the window events and messages that are waiting (the run loop calls it
    // each pass): sizes, minimise and restore (the application's background and
    // foreground), the left mouse button as touch 0, keys and focus changes.
    void pollEvents();
    // A message from the queue: the hook first, then the engine's handling.
    void handleMessage(unsigned int message, uintptr_t wParam, intptr_t lParam);
    // A new window size from a window event, in window pixels; the frame size hook
    // hears of it when the frame size changed.
    void applyWindowSize(int width, int height);
    void setFrameSizeHook(CCFrameSizeHook hook) { m_frameSizeHook = std::move(hook); }
    // A key or focus change of the window, handed to the keyboard hook.
    void handleKeyboardEvent(const CCKeyboardEvent& event);
    void setKeyboardHook(CCKeyboardHook hook) { m_keyboardHook = std::move(hook); }
    // Minimising sends the application to the background, restoring brings it back.
    void setMinimised(bool minimised);
    bool isMinimised() const { return m_minimised; }

    // --- frame ----------------------------------------------------------------------
    // Sets the viewport and clears the window for a new frame (nothing headless).
    void prepareFrame();
    // Hands the finished frame to the pending captures, then shows it.
    void swapBuffers();
    // `capture` receives the next finished frame (the whole window) before it is
    // shown; never called headless.
    void captureNextFrame(std::function<void(const CCFrameImage&)> capture);

    // Touches from the window: `ids` identify fingers, (xs, ys) are window pixels from
    // the top left. They reach the director's touch dispatcher in design points.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);

private:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    void updateLayout();
    void applyViewport() const;
    // A window that is not fullscreen takes the frame size times the zoom factor.
    void resizeWindowToFrame();
    // Window pixels to view coordinates (design points, origin top left).
    CCPoint windowToView(float x, float y) const;
    void handleTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]);
    void dispatch(TouchPhase phase, const CCTouchList& touches);
    // Ends a touch whose release never arrived, so its finger can touch again.
    void cancelStaleTouch(CCTouch* touch);

    CCSize m_frameSize = kCCDefaultFrameSize;
    float m_frameZoomFactor = 1.0f;
    std::optional<CCSize> m_requestedDesignSize;
    ResolutionPolicy m_policy = kResolutionUnKnown;
    CCResolutionLayout m_layout;
    std::string m_viewName;
    // Touches in progress by finger id (retained).
    std::map<int, CCTouch*> m_activeTouches;

    std::unique_ptr<CCGLWindow> m_window;
    CCWindowProc m_wndProc;
    CCFrameSizeHook m_frameSizeHook;
    CCKeyboardHook m_keyboardHook;
    bool m_minimised = false;
    std::vector<std::function<void(const CCFrameImage&)>> m_pendingCaptures;
};
