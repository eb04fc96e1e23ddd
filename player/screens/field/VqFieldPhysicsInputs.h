// The gameplay values the game field hands to its Box2D world, made safe first: an
// infinite gravity or time step turns every body position into NaN, and Box2D aborts on
// a NaN position. Each function answers the value to use; the field logs a replacement.
#pragma once

#include "base/CCGeometry.h"

// Gravity beyond this many metres per second squared, either way, is held there: any
// game's is far below (the default pulls 50), and past it forces on heavy bodies reach
// float overflow.
constexpr float kVqGravityLimit = 1.0e4f;
// A step longer than this many 1/60 s steps is held there.
constexpr float kVqTimeScaleLimit = 100.0f;

// The world's gravity: a component that is not a finite number takes the default's
// (0, -50), one beyond the limit is held at it.
CCPoint vqWorldGravity(const CCPoint& gravity);
// The share of a 1/60 s step the world advances by: not a finite number gives the
// default 1, below 0 gives 0 (the world stands), above the limit the limit.
float vqStepTimeScale(float scale);
