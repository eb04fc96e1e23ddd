#include "desktop/VqWindow.h"

#include "services/VqPSettingsController.h"

#include "platform/CCEGLView.h"

#include <utility>

namespace {

int g_orientation = 1;

CCSize designSize()
{
    return g_orientation == 1 ? CCSize(1136.0f, 640.0f) : CCSize(640.0f, 1136.0f);
}

void applyDesignResolution(CCEGLView& view)
{
    const CCSize design = designSize();
    view.setDesignResolutionSize(design.width, design.height, view.getResolutionPolicy());
}

// Half the display, taller than wide unless "Orientation" is 1, centred on the display.
void applyWindowedFrame(CCEGLView& view)
{
    const CCRect display = view.getDisplayBounds();
    const int halfWidth = static_cast<int>(display.size.width * 0.5f);
    const int halfHeight = static_cast<int>(display.size.height * 0.5f);
    const int width = g_orientation == 1 ? halfWidth : halfHeight;
    const int height = g_orientation == 1 ? halfHeight : halfWidth;
    view.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view.setWindowPosition(static_cast<int>(display.origin.x) + (static_cast<int>(display.size.width) - width) / 2,
                           static_cast<int>(display.origin.y) + (static_cast<int>(display.size.height) - height) / 2);
}

} // namespace

void setWindowOrientationSnapshot(int orientation)
{
    g_orientation = orientation;
}

void setFullscreen(bool on, bool force)
{
    CCEGLView& view = *CCEGLView::sharedOpenGLView();
    if (!force && on == view.isFullscreen()) {
        return;
    }
    view.setFullscreen(on);
    if (!on) {
        applyWindowedFrame(view);
    }
    view.setFrameZoomFactor(1.0f);
    if (!force) {
        applyDesignResolution(view);
    }
}

void onWindowResized(int width, int height)
{
    CCEGLView& view = *CCEGLView::sharedOpenGLView();
    view.setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view.setFrameZoomFactor(1.0f);
    applyDesignResolution(view);
}

void installWindowHook(std::function<void()> onClose)
{
    CCEGLView::sharedOpenGLView()->setWndProc(
        [onClose = std::move(onClose)](unsigned int message, uintptr_t wParam, intptr_t, bool&) {
            if (message == kCCMessageSwitchFullscreen) {
                VqPSettingsController::sharedInstance()->save();
                setFullscreen(wParam != 0, false);
            } else if (message == kCCMessageClose && onClose) {
                onClose();
            }
        });
}
