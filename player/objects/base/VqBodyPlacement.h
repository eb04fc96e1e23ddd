// The one test a place passes before a scene object makes or moves a Box2D body there:
// Box2D aborts on a position that is no number, and a body at such a place would turn
// every body it touches into NaN. Places are computed (a node's transform, a characters'
// centre, a path's point), so the test stands where bodies are made and moved rather
// than at each computation.
#pragma once

#include <box2d/b2_math.h>

class b2Body;

// Whether a body may stand at `position` (metres) turned by `angle` (radians).
bool vqPlaceableBody(const b2Vec2& position, float angle);

// Moves `body` there; a place that is not placeable leaves it where it is.
void vqPlaceBody(b2Body& body, const b2Vec2& position, float angle);
