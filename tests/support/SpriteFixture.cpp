/*
 * Builds a sprite container for tests by creating sprite models and registering one frame per
 * sprite in the shared frame cache, under that sprite's own frame name, all cut from the
 * placeholder texture.
 */
#include "SpriteFixture.h"

#include "catalogue/media/VqModelSprite.h"
#include "model/VqModelController.h"

#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

std::shared_ptr<VqModelSpriteContainer> cachedSpriteContainer(int frames, const CCSize& frameSize)
{
    auto model = VqModelController::createModel<VqModelSpriteContainer>();
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->placeholderTexture();
    // Zero or negative `frames` gives an empty container.
    for (int i = 0; i < frames; ++i) {
        auto sprite = VqModelController::createModel<VqModelSprite>();
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, frameSize.width, frameSize.height)),
            sprite->frameName());
        model->addChild(sprite, true);
    }
    return model;
}
