// The ranges the numbers a package gives are held to where they enter the running game,
// and the one check that holds them. Box2D aborts on a NaN position, one force, speed or
// factor that is no finite number turns every body it touches into NaN within a step,
// and a value far past its range overflows a float in the products a frame makes of it.
// Each kind of number has one range here, with the reason beside it; the places where a
// model's value enters the game (the gameplay settings, a body's start, the camera...)
// check it once for its kind, not at each consumer.
#pragma once

#include "base/CCGeometry.h"

#include <cfloat>
#include <string_view>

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

// Widgets.
// A character selector's "Spread", in points either way: some nine design widths apart no
// two characters share the screen, and the icons' places (the spread times the character
// count, plus the scroll) stay far inside a float's and an int's range.
constexpr float kVqSpreadLimit = 1.0e4f;
constexpr VqGameplayRange kVqSpreadRange{-kVqSpreadLimit, kVqSpreadLimit};

// Bodies: where a body is placed and how fast it moves.
// Positions (a placement, a path's points, a logic gate's position results) only have to
// be numbers: Box2D keeps a body at any finite place.
// Linear and angular velocities that the player scales or adds to before a body takes
// them (a unit's with its variation, a gate's in body units, the death fall in body
// units), either way: Box2D moves a body at most 2 m and a quarter turn a step, so a
// faster value moves it no faster, while such a product of one near the float's top
// overflows to infinity, which Box2D turns into NaN. A move component's velocities and a
// path's speed reach the body as they are and only have to be numbers.
constexpr float kVqVelocityLimit = 1.0e4f;
constexpr VqGameplayRange kVqVelocityRange{-kVqVelocityLimit, kVqVelocityLimit};
// A path's pull on its followers, in percent of a step: past 200 the share of the old
// velocity a follower keeps (1 less the pull) grows it every frame.
constexpr VqGameplayRange kVqAttractionRange{0.0f, 100.0f};

// `wanted` held to `range`; `fallback` when it is no finite number.
float vqUsableGameplayValue(float wanted, float fallback, VqGameplayRange range);
// The same for each component.
CCPoint vqUsableGameplayValue(const CCPoint& wanted, const CCPoint& fallback, VqGameplayRange range);

// Where a value comes from, so that the log line tells a game maker what to fix: the
// editor's name of the attribute and the name of the model that holds it.
struct VqValueSource {
    std::string_view attribute;
    std::string_view model;
};

// vqUsableGameplayValue, logging a replacement once for each attribute of each model, as
// "\"Camera Smooth\" of 'World 1' is 2.5; 1 is used" (values asked for every frame
// would otherwise fill the log).
float vqCheckedValue(float wanted, float fallback, VqGameplayRange range, const VqValueSource& source);
CCPoint vqCheckedValue(const CCPoint& wanted, const CCPoint& fallback, VqGameplayRange range,
                       const VqValueSource& source);

// The game field's camera and its object frame.
// "Camera Smooth" is the share of the frame overshoot the camera makes up each frame:
// below 0 it moves away from its target and from 2 on it swings past it further each
// frame, both until the view is NaN; between 1 and 2 it passes the target every frame.
constexpr VqGameplayRange kVqCameraSmoothRange{0.0f, 1.0f};
// "Object Frame Rect", in fractions of the window: a frame a hundred windows off the
// screen already keeps every character out of sight, and far beyond it the fraction
// times the window size, or the frame's origin plus its size, overflows a float.
constexpr VqGameplayRange kVqFrameFractionRange{-100.0f, 100.0f};

// vqCheckedValue for each of a rectangle's origin and size components, logged as one.
CCRect vqCheckedValue(const CCRect& wanted, const CCRect& fallback, VqGameplayRange range,
                      const VqValueSource& source);
