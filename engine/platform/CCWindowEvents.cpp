/*
 * Bridges SDL's event queue and CCEGLView. ccPushWindowMessage packs a message and its two
 * parameters into an SDL user event of a type registered once. ccPumpWindowEvents drains the queue
 * and drops events that belong to another window. dispatchEvent then maps the rest onto view
 * calls, posted messages included. Both start SDL's event subsystem on demand, so they work
 * without a window.
 */
#include "platform/CCWindowEvents.h"

#include "platform/CCEGLView.h"
#include "platform/CCEngineLog.h"

#include <SDL.h>

namespace {

// The one touch the left mouse button makes.
constexpr int kMouseTouchId = 0;

// SDL's event type for posted messages, registered on first use.
Uint32 messageEventType()
{
    // Registered on the first call and then reused; SDL returns (Uint32)-1 when no user event
    // types remain, which ccPushWindowMessage checks.
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

bool startEvents()
{
    // Events may already be running, for example through the window's video subsystem; only when
    // they are not is the subsystem started here.
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        ccEngineLog("no event queue: %s", SDL_GetError());
        return false;
    }
    return true;
}

void handleWindowEvent(CCEGLView& view, const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // data1 and data2 carry the new width and height in pixels.
        view.applyWindowSize(event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        view.setMinimised(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // Maximising also ends a minimised state.
    case SDL_WINDOWEVENT_MAXIMIZED:
        view.setMinimised(false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // Closing the window sends the same close message as a quit request.
        view.handleMessage(kCCMessageClose, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        view.handleKeyboardEvent({CCKeyboardEvent::Kind::FocusGained});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        view.handleKeyboardEvent({CCKeyboardEvent::Kind::FocusLost});
        break;
    default:
        break;
    }
}

void touch(CCEGLView& view, void (CCEGLView::*phase)(int, const int[], const float[], const float[]), int x, int y)
{
    // The mouse becomes a one-touch batch with id 0, in window pixel coordinates.
    const int ids[] = {kMouseTouchId};
    const float xs[] = {static_cast<float>(x)};
    const float ys[] = {static_cast<float>(y)};
    (view.*phase)(1, ids, xs, ys);
}

// True for events of other windows, which this view ignores.
bool isForeign(const SDL_Event& event, unsigned int windowId)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        // Events without a window id, such as quit and posted messages, reach default and are
        // never foreign, so a headless view with id 0 still gets them.
        return event.window.windowID != windowId;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID != windowId;
    case SDL_MOUSEMOTION:
        return event.motion.windowID != windowId;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID != windowId;
    default:
        return false;
    }
}

void dispatchEvent(CCEGLView& view, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        view.handleMessage(kCCMessageClose, 0, 0);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(view, event.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            touch(view, &CCEGLView::handleTouchesBegin, event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion counts as a touch move only while the left button is held; plain hovering is
        // dropped.
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
            touch(view, &CCEGLView::handleTouchesMove, event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            touch(view, &CCEGLView::handleTouchesEnd, event.button.x, event.button.y);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The repeat flag goes along so the view can tell a held key from a new press.
        view.handleKeyboardEvent({event.type == SDL_KEYDOWN ? CCKeyboardEvent::Kind::KeyDown : CCKeyboardEvent::Kind::KeyUp,
                                  event.key.keysym.scancode, event.key.keysym.sym, event.key.repeat != 0});
        break;
    default:
        // Checked under default because the registered type is not a compile-time constant.
        if (event.type == messageEventType()) {
            // The parameters travel as pointers and are cast back to the integer types they were
            // sent as.
            view.handleMessage(static_cast<unsigned int>(event.user.code), reinterpret_cast<uintptr_t>(event.user.data1),
                               reinterpret_cast<intptr_t>(event.user.data2));
        }
        break;
    }
}

} // namespace

bool ccPushWindowMessage(unsigned int message, uintptr_t wParam, intptr_t lParam)
{
    // Without a registered type a message could not be told apart from other events, so nothing is
    // queued.
    if (!startEvents() || messageEventType() == static_cast<Uint32>(-1)) {
        return false;
    }
    SDL_Event event{};
    event.type = messageEventType();
    event.user.code = static_cast<Sint32>(message);
    event.user.data1 = reinterpret_cast<void*>(wParam);
    event.user.data2 = reinterpret_cast<void*>(lParam);
    if (SDL_PushEvent(&event) < 0) {
        ccEngineLog("message 0x%x was not queued: %s", message, SDL_GetError());
        return false;
    }
    return true;
}

void ccPumpWindowEvents(CCEGLView& view, unsigned int windowId)
{
    if (!startEvents()) {
        return;
    }
    SDL_Event event;
    // Drains everything waiting; events pushed by handlers during this loop are read before it
    // returns.
    while (SDL_PollEvent(&event) != 0) {
        if (!isForeign(event, windowId)) {
            dispatchEvent(view, event);
        }
    }
}
