// Fixture for the media models' tests: a clean run, a temporary game folder as the
// engine's search root (so "data/..." media paths land in it), and sprite frames put
// straight into the frame cache, as a loaded atlas would.
#pragma once

#include "CatalogueTestSupport.h"
#include "PngFixture.h"

#include "catalogue/media/VqModelSprite.h"
#include "catalogue/media/VqModelSpriteContainer.h"

#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

#include <memory>
#include <string>
#include <vector>

namespace catalogue_test {

class MediaTest : public CleanRunInFolderTest {
protected:
    // A sprite model whose frame is in the frame cache when `cached`.
    static std::shared_ptr<VqModelSprite> sprite(bool cached = true)
    {
        auto model = VqModelController::createModel<VqModelSprite>();
        if (cached) {
            CCTexture2D* texture = CCTextureCache::sharedTextureCache()->placeholderTexture();
            CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
                CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 1, 1)), model->frameName());
        }
        return model;
    }

    // A container of sprites, cached or not as given.
    static std::shared_ptr<VqModelSpriteContainer> container(const std::vector<bool>& cached)
    {
        auto model = VqModelController::createModel<VqModelSpriteContainer>();
        for (bool isCached : cached) {
            model->addChild(sprite(isCached), true);
        }
        return model;
    }
};

} // namespace catalogue_test
