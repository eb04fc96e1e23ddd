// The ranges the running gameplay values are held to on their way into the gameplay
// settings, whoever writes them. Box2D aborts on a NaN position, and one force, speed or
// factor that is no finite number turns every body it touches into NaN within a step;
// a value far past its range overflows a float in the products a frame makes of it.
#pragma once

#include "base/CCGeometry.h"

#include <cfloat>

struct VqGameplayRange {
    float low;
    float high;
};

// Gravity, forces, speeds, lean forces, the game-speed values and the ground threshold,
// in physics units, either way: any game's are far below (the default gravity pulls
// 50), and past it forces on heavy bodies reach float overflow.
constexpr float kVqForceLimit = 1.0e4f;
constexpr VqGameplayRange kVqForceRange{-kVqForceLimit, kVqForceLimit};
// Velocity, rotation and air drag multiply a velocity every frame: past 1 either way
// they grow it without bound whenever the world does not step.
constexpr VqGameplayRange kVqDragRange{-1.0f, 1.0f};
// Friction, platform friction and restitution: Box2D mixes two frictions by a square
// root, so one below 0 gives NaN.
constexpr VqGameplayRange kVqCoefficientRange{0.0f, 100.0f};
// The share of a 1/60 s step the world advances by: below 0 the world stands.
constexpr VqGameplayRange kVqTimeScaleRange{0.0f, 100.0f};
// Values that only have to be numbers: the gameplay angle, jump timeout and counter,
// score multiplier and deletion thresholds.
constexpr VqGameplayRange kVqAnyNumber{-FLT_MAX, FLT_MAX};

// `wanted` held to `range`; `fallback` when it is no finite number.
float vqUsableGameplayValue(float wanted, float fallback, VqGameplayRange range);
// The same for each component.
CCPoint vqUsableGameplayValue(const CCPoint& wanted, const CCPoint& fallback, VqGameplayRange range);
