// What the trail and the flag share: their texture (the model's, else a fixed image
// under the data path), their bounding box and the drawing of one tinted, textured
// triangle strip.
#pragma once

#include "base/CCGeometry.h"

#include <memory>

class CCTexture2D;
class VqModelSpriteContainer;

// The first texture of `image`, else the texture cache's image of the data path
// followed by `fallback`; null (logged once by the cache) when neither can be had.
CCTexture2D* vqEffectTexture(const std::shared_ptr<VqModelSpriteContainer>& image, const char* fallback);

// The box the field tests a trail or a flag against for visibility and removal: a
// square of 100 points round `centre`, whatever the effect's own extent.
CCRect vqEffectBounds(const CCPoint& centre);

// One draw call of `count` vertices with matching texture coordinates, the colour
// (alpha, alpha, alpha, alpha); nothing without a GL context.
void vqDrawTexturedStrip(const CCPoint* vertices, const CCPoint* texCoords, int count, float alpha,
                         CCTexture2D* texture);
