#include "desktop/VqWindow.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "services/VqLog.h"
#include "services/VqPSettingsController.h"

#include "director/CCDirector.h"
#include "platform/CCEGLView.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

// The landscape design size; portrait turns it.
constexpr CCSize kLandscapeDesignSize{1136.0f, 640.0f};
constexpr int kLandscape = 1;

struct WindowState {
    bool fullscreen = false;
    std::optional<int> orientation;
};

WindowState& state()
{
    static WindowState windowState;
    return windowState;
}

CCEGLView* gameView()
{
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    return view != nullptr ? view : CCEGLView::sharedOpenGLView();
}

// Read from the settings only before the loading thread starts or once it has ended.
int orientation()
{
    const std::optional<int>& snapshot = state().orientation;
    return snapshot ? *snapshot : VqModelGeneralSettings::sharedInstance()->orientation();
}

void applyDesignResolution(CCEGLView& view)
{
    const CCSize design = designSizeForOrientation(orientation());
    view.setDesignResolutionSize(design.width, design.height, view.getResolutionPolicy());
}

void applyFullscreen(CCEGLView& view, const CCRect& display)
{
    view.setFullscreen(true);
    view.setFrameSize(display.size.width, display.size.height);
}

void applyWindowed(CCEGLView& view, const CCRect& display)
{
    const CCRect frame = windowedFrameRect(display, orientation());
    view.setFullscreen(false);
    view.setFrameSize(frame.size.width, frame.size.height);
    view.setWindowPosition(static_cast<int>(frame.origin.x), static_cast<int>(frame.origin.y));
}

void switchFullscreen(uintptr_t wParam)
{
    // The progress holds the mode just chosen: it is saved before the window changes.
    VqPSettingsController::sharedInstance()->save();
    setFullscreen(wParam != 0, false);
}

} // namespace

CCRect windowedFrameRect(const CCRect& display, int orientation)
{
    const int left = static_cast<int>(display.origin.x);
    const int top = static_cast<int>(display.origin.y);
    const int displayWidth = static_cast<int>(display.size.width);
    const int displayHeight = static_cast<int>(display.size.height);
    int width = displayWidth / 2;
    int height = displayHeight / 2;
    if (orientation != kLandscape) {
        std::swap(width, height);
    }
    // Centred on the frame actually used, so a portrait frame stays on the display.
    const int x = left + displayWidth / 2 - width / 2;
    const int y = top + displayHeight / 2 - height / 2;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

CCSize designSizeForOrientation(int orientation)
{
    return orientation == kLandscape ? kLandscapeDesignSize
                                     : CCSize(kLandscapeDesignSize.height, kLandscapeDesignSize.width);
}

void setFullscreen(bool on, bool force)
{
    WindowState& window = state();
    if (!force && on == window.fullscreen) {
        return;
    }
    window.fullscreen = on;
    CCEGLView& view = *gameView();
    const CCRect display = view.getDisplayBounds();
    if (display.size.width < 2.0f || display.size.height < 2.0f) {
        VqLog("[VqWindow] the display's size is unknown; the window keeps its size");
    } else {
        // Zoom first, so the window is resized once, to the new frame.
        view.setFrameZoomFactor(1.0f);
        if (on) {
            applyFullscreen(view, display);
        } else {
            applyWindowed(view, display);
        }
    }
    if (!force) {
        applyDesignResolution(view);
    }
}

void onWindowResized(int width, int height)
{
    CCEGLView& view = *gameView();
    view.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view.setFrameZoomFactor(1.0f);
    applyDesignResolution(view);
}

// Of the messages a Windows window procedure would see, SDL delivers only sizes, the
// close and the posted ones: position locks and re-maximising after a minimise have no
// counterpart here.
void installWindowHook(std::function<void()> onClose)
{
    CCEGLView* view = gameView();
    // The close button, exitGame and a quit signal may all arrive: the exit steps run once.
    auto closed = std::make_shared<bool>(false);
    view->setWndProc([onClose = std::move(onClose), closed](unsigned int message, uintptr_t wParam, intptr_t, bool&) {
        if (message == kCCMessageSwitchFullscreen) {
            switchFullscreen(wParam);
        } else if (message == kCCMessageClose && !*closed) {
            *closed = true;
            if (onClose) {
                onClose();
            }
        }
    });
    view->setFrameSizeHook(&onWindowResized);
}

void setOrientationSnapshot(int orientation)
{
    state().orientation = orientation;
}

void resetWindowState()
{
    state() = WindowState();
}
