#include "objects/widgets/VqColorSprite.h"

#include "base/ccTypes.h"
#include "sprites/CCSprite.h"
#include "textures/CCTexture2D.h"

CCSprite* createColorSprite(const CCSize& size, const ccColor4B& colour)
{
    const unsigned char pixel[4] = {colour.r, colour.g, colour.b, colour.a};
    auto* texture = new CCTexture2D();
    CCSprite* sprite = nullptr;
    if (texture->initWithData(pixel, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1.0f, 1.0f))) {
        // A rect of the wanted size over a one-texel texture: every point samples that
        // texel, so the quad is the size and the colour both.
        sprite = CCSprite::createWithTexture(texture, CCRect(0.0f, 0.0f, size.width, size.height));
    }
    texture->release();
    return sprite;
}
