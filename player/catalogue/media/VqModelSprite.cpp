/*
 * Defines the sprite model's five layout attributes and finds its picture in two ways. One is a
 * frame in the sprite-frame cache, found by a name built from the model id. The other is a texture
 * loaded from the sprite's own effect or plain image file, both also named by the id.
 */
#include "catalogue/media/VqModelSprite.h"

#include "catalogue/media/VqMediaPath.h"

#include "platform/CCFileUtils.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

namespace {

// The cached texture of the file, loading it when the file exists; else null.
CCTexture2D* cachedOrLoaded(const std::string& path)
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    if (CCTexture2D* texture = cache->textureForKey(path)) {
        return texture;
    }
    // A missing file yields null without reaching addImage, so an absent effect image falls
    // through to the plain one.
    return CCFileUtils::sharedFileUtils()->isFileExist(path) ? cache->addImage(path) : nullptr;
}

} // namespace

const auto& VqModelSprite::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelSprite::m_size, "Size"),
        vqAttribute(&VqModelSprite::m_sourceRect, "Source Rect"),
        vqAttribute(&VqModelSprite::m_sourceSize, "SourceSize"),
        vqAttribute(&VqModelSprite::m_offset, "Offset"),
        vqAttribute(&VqModelSprite::m_imageHash, "Image Hash"),
    };
    return table;
}

VqModelSprite::VqModelSprite(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelSprite::VqModelSprite(const VqModelSprite& source) : VqModelClass(source)
{
    // The copy's attribute pointers start null; bind points them at this object's attributes.
    attributeTable().bind(*this);
}

std::string VqModelSprite::imagePath() const
{
    return mediaPath(VqMediaKind::kImage, id(), ".png");
}

std::string VqModelSprite::effectPath() const
{
    return mediaPath(VqMediaKind::kEffect, id(), ".png");
}

CCTexture2D* VqModelSprite::texture() const
{
    if (CCTexture2D* effect = cachedOrLoaded(effectPath())) {
        return effect;
    }
    const std::string image = imagePath();
    // Unlike the effect image, the plain image is not checked for existence before addImage.
    CCTexture2D* cached = CCTextureCache::sharedTextureCache()->textureForKey(image);
    return cached ? cached : CCTextureCache::sharedTextureCache()->addImage(image);
}

std::string VqModelSprite::frameName() const
{
    // createSprite and spriteFrame both look up this name, so each finds only a frame added to the
    // cache under it.
    return "VqModelSprite_ID" + std::to_string(id());
}

CCSprite* VqModelSprite::createSprite() const
{
    CCSprite* sprite = CCSprite::createWithSpriteFrameName(frameName());
    if (sprite) {
        // Centre anchor; the sprite stays autoreleased, and a null result passes straight through.
        sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    }
    return sprite;
}

CCSpriteFrame* VqModelSprite::spriteFrame() const
{
    return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName());
}
