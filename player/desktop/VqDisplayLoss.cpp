#include "desktop/VqDisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <utility>

namespace {

std::function<void()> g_saveProgress;

// Xlib ends the process when this returns: it never does.
[[noreturn]] int onDisplayLost(Display*)
{
    // Taken out first: a loss noticed again while saving does not save twice.
    if (std::function<void()> save = std::exchange(g_saveProgress, nullptr)) {
        try {
            save();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "VqPlayer: saving after the display was lost failed: %s\n", error.what());
        }
    }
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", DisplayLossHandler::kReport);
    std::fflush(stderr);
    ::_exit(1);
}

XIOErrorHandler g_previousHandler = nullptr;

} // namespace

DisplayLossHandler::DisplayLossHandler(std::function<void()> saveProgress)
{
    g_saveProgress = std::move(saveProgress);
    g_previousHandler = XSetIOErrorHandler(&onDisplayLost);
}

DisplayLossHandler::~DisplayLossHandler()
{
    XSetIOErrorHandler(g_previousHandler);
    g_saveProgress = nullptr;
}
