// CCSpriteQuad: the four corners a sprite hands to the drawing code: position in the
// sprite's own coordinates, colour (premultiplied when the texture is), and texture
// coordinates (0..1, v = 0 at the image's top row).
#pragma once

#include "base/CCGeometry.h"
#include "base/ccTypes.h"

struct CCSpriteVertex {
    CCPoint position;
    ccColor4B color;
    CCPoint texCoord;
};

struct CCSpriteQuad {
    CCSpriteVertex bl; // bottom left
    CCSpriteVertex br; // bottom right
    CCSpriteVertex tl; // top left
    CCSpriteVertex tr; // top right
};
