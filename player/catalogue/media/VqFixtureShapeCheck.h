// Whether a shape made from model data is safe to hand to Box2D. Debian's Box2D keeps
// its asserts, so a degenerate polygon, a non-finite coordinate or a body whose mass
// data rounds away ends the process; every shape is checked here first. Coordinates
// are metres in the body's frame (model points x 0.05, y x -0.05, times the scale).
#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>

// Box2D's polygon limit: only this many leading points of an outline are used.
constexpr int kMaxFixturePolygonPoints = b2_maxPolygonVertices;
// Metres; larger coordinates are bad data, not a level.
constexpr float kMaxFixtureCoordinate = 1.0e6f;

// True when Box2D can take these points (3 to 8, concave allowed: Box2D takes their
// hull) as a polygon on a dynamic body: every coordinate finite and within bounds, a
// hull of at least 3 distinct points whose area is clearly above rounding, and a shape
// not so small for its distance from the body's origin that its inertia rounds away.
bool isSoundPolygon(const b2Vec2* points, int count);
// The same for a circle (radius in metres; 0 is allowed).
bool isSoundCircle(const b2Vec2& centre, float radius);
