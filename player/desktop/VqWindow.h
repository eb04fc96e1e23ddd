// The game window: fullscreen on its display or a centred window of half the display,
// the design resolution that follows the general setting "Orientation" (1 landscape,
// anything else portrait), and the hooks through which the window's messages (mode
// switches posted by VqServices, the close) and size changes reach the game.
//
// Works on the director's view, or the shared view while the director has none (before
// the launch). While the loading thread owns the models, "Orientation" comes from a
// snapshot the application takes before it starts the thread.
//
// Main thread only.
#pragma once

#include "base/CCGeometry.h"

#include <functional>

// Fullscreen (`on`) or windowed. A call for the mode already in force does nothing
// unless `force`, which the start-up code passes once to apply the saved mode; a forced
// call also leaves the design resolution to the launch.
void setFullscreen(bool on, bool force);
// A new client size in pixels: the frame takes it at zoom 1, and the design resolution
// follows "Orientation" with the view's current policy.
void onWindowResized(int width, int height);
// Installs the window's message hook and size hook. A switch message saves the progress
// first (which holds the chosen mode), then switches; the first close message calls
// `onClose` (the exit steps), and the run ends as the engine ends it.
void installWindowHook(std::function<void()> onClose);
// The "Orientation" the window uses from now on instead of the general settings.
void setOrientationSnapshot(int orientation);

// The windowed frame on `display`: half the display, taller than wide unless
// `orientation` is 1, centred on the display (origin = top left, desktop pixels).
CCRect windowedFrameRect(const CCRect& display, int orientation);
// 1136 x 640 for orientation 1, 640 x 1136 for every other.
CCSize designSizeForOrientation(int orientation);
// Forgets the mode and the snapshot, as a fresh run finds them.
void resetWindowState();
