// VqWindow: the game window's two modes, its answer to size changes and the hook that
// sees the messages the game posts to its window. The window layer never reads the
// settings model: "Orientation" comes from a snapshot the start-up road keeps, since the
// loading thread may be writing the model while the window changes.
#pragma once

#include <functional>

// Fullscreen, or a window half the display in size, centred. `force` (start-up only)
// applies the mode even when it is in force and leaves the design resolution alone.
void setFullscreen(bool on, bool force);
// A new window size in pixels: frame size, zoom 1 and the design resolution.
void onWindowResized(int width, int height);
// Installs the message hook: a fullscreen switch saves progress first; a close runs
// `onClose` before the run ends.
void installWindowHook(std::function<void()> onClose);
// The "Orientation" the window uses from now on.
void setWindowOrientationSnapshot(int orientation);
