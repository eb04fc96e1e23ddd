#include "catalogue/media/VqMediaFallback.h"

#include "labels/CCLabelBMFont.h"
#include "sprites/CCSprite.h"
#include "textures/CCTextureCache.h"

#include <cmath>

namespace {

constexpr float kFallbackExtent = 100.0f;
// Larger boxes are surely bad data; the fallback size is used instead.
constexpr float kLargestExtent = 4096.0f;

bool isSensibleExtent(float extent)
{
    return std::isfinite(extent) && extent > 0.0f && extent <= kLargestExtent;
}

} // namespace

CCSprite* placeholderSprite(const CCSize& size)
{
    const bool sensible = isSensibleExtent(size.width) && isSensibleExtent(size.height);
    const CCSize box = sensible ? size : CCSize(kFallbackExtent, kFallbackExtent);
    // The placeholder texture is one pixel; textures clamp to the edge, so any
    // rectangle of it is a flat box of its colour.
    CCSprite* sprite = CCSprite::createWithTexture(CCTextureCache::sharedTextureCache()->placeholderTexture(),
                                                   CCRect(0.0f, 0.0f, box.width, box.height));
    if (sprite) {
        sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    }
    return sprite;
}

CCLabelBMFont* emptyLabel()
{
    auto* label = new CCLabelBMFont();
    label->init();
    label->autorelease();
    return label;
}
