// What happens when the X display goes away under the running game (the session ends,
// the X server dies). Xlib notices it inside whatever call it is making (polling events,
// swapping buffers) and ends the process once its handler returns, so the engine's
// static teardown would run in the middle of a frame and progress since the last save
// point would be lost. While a DisplayLossHandler lives, the loss instead runs the exit's
// save once, reports it in one line on standard error and ends the process with status
// 1 at once, running no teardown.
//
// Make it once the window is open (the window library installs a handler of its own when
// it connects). Main thread only.
#pragma once

#include <functional>

class DisplayLossHandler {
public:
    // `saveProgress` runs at most once, and must have finished writing when it returns.
    explicit DisplayLossHandler(std::function<void()> saveProgress);
    // Puts back the handler that was there before.
    ~DisplayLossHandler();
    DisplayLossHandler(const DisplayLossHandler&) = delete;
    DisplayLossHandler& operator=(const DisplayLossHandler&) = delete;

    // The line written on standard error when the display is lost.
    static constexpr const char* kReport = "VqPlayer: the connection to the X display was lost";
};
