// StartupRoad: the whole run of the player on a game that has been found: the start-up
// models, the store, the window in its saved mode, keyboard and gamepad, then the
// engine's run loop with the application delegate, and the exit in a safe order. The
// shipped program drives it with the defaults; scenario tests drive it with a fixed
// frame time, a hook run every frame, a frame budget and a slowed load.
#pragma once

#include <chrono>
#include <functional>

class VqInputListener;
struct VqGameLocation;

// What the per-frame hook is given.
struct VqStartupFrame {
    // 1 for the first frame of the run.
    unsigned int number;
    // Where keyboard and gamepad input arrives, for injected input.
    VqInputListener& input;
};

struct VqStartupDriver {
    // Seconds per frame; 0 measures the frame time and paces the loop to 60 frames a second.
    float fixedDeltaTime = 0.0f;
    // Run at the start of every frame, before the scheduler.
    std::function<void(const VqStartupFrame&)> onFrame;
    // After this many frames the window is closed as by its close button; 0 never.
    unsigned int frameBudget = 0;
    // A pause after each step of the full load.
    std::chrono::milliseconds loadStepDelay{0};
};

// Plays the game rooted at `game` until the window closes; the exit status: 0, or 1
// (with the reason on standard error) when the game cannot be loaded or started.
int runStartupRoad(const VqGameLocation& game, const VqStartupDriver& driver = {});
