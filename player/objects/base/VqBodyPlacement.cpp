/*
 * Places a Box2D body only when its position and angle are finite; otherwise the body stays put.
 */
#include "objects/base/VqBodyPlacement.h"

#include <box2d/b2_body.h>

#include <cmath>

bool vqPlaceableBody(const b2Vec2& position, float angle)
{
    return position.IsValid() && std::isfinite(angle);
}

void vqPlaceBody(b2Body& body, const b2Vec2& position, float angle)
{
    if (vqPlaceableBody(position, angle)) {
        body.SetTransform(position, angle);
    }
}
