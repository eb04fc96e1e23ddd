// Sprite containers whose frames stand in the sprite-frame cache, so widgets built from
// them show real sprites without any picture file.
#pragma once

#include "catalogue/media/VqModelSpriteContainer.h"

#include "base/CCGeometry.h"

#include <memory>

// A new container of `frames` sprites, each a `frameSize` frame of the placeholder texture.
std::shared_ptr<VqModelSpriteContainer> cachedSpriteContainer(int frames, const CCSize& frameSize);
