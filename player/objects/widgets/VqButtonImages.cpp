/*
 * Builds a button's images from sprite containers. An image without sprites gives only a retained
 * clear square; otherwise there is a normal sprite plus selected and disabled ones. The destructor
 * releases every image that is not null.
 */
#include "objects/widgets/VqButtonImages.h"

#include "objects/widgets/VqColorSprite.h"

#include "catalogue/media/VqModelSpriteContainer.h"

#include "base/ccTypes.h"
#include "sprites/CCSprite.h"

namespace {

// The side, in points, of the invisible touch area of a button without a picture.
constexpr float kBareButtonSide = 100.0f;
// The selected animation plays at 0.2 speed, against 1.0 for the normal image.
constexpr float kSelectedImageSpeed = 0.2f;
constexpr ccColor3B kSelectedTint = ccc3(128, 128, 128);
constexpr ccColor3B kDisabledTint = ccc3(60, 60, 60);

} // namespace

ButtonImages::ButtonImages(const std::shared_ptr<VqModelSpriteContainer>& image,
                           const std::shared_ptr<VqModelSpriteContainer>& selectedImage)
{
    // An image without sprites shows as no image at all.
    if (!hasSprites(image)) {
        // createColorSprite's sprite is autoreleased, so it is retained here to last as long as
        // this object. The selected and disabled images stay null.
        m_normal = createColorSprite(CCSize(kBareButtonSide, kBareButtonSide), ccColor4B{});
        m_normal->retain();
        return;
    }
    m_normal = image->getSprite(1.0f, false);
    m_selected = hasSprites(selectedImage) ? selectedImage->getSprite(kSelectedImageSpeed, false)
                                           : tinted(*image, kSelectedTint);
    m_disabled = tinted(*image, kDisabledTint);
}

ButtonImages::~ButtonImages()
{
    // Each image that is not null is released once; the null ones are skipped.
    for (CCNode* image : {m_normal, m_selected, m_disabled}) {
        if (image != nullptr) {
            image->release();
        }
    }
}

bool ButtonImages::hasSprites(const std::shared_ptr<VqModelSpriteContainer>& container)
{
    // A null container and a container with an empty sprite list both count as having no sprites.
    return container && !container->sprites().empty();
}

CCSprite* ButtonImages::tinted(const VqModelSpriteContainer& container, const ccColor3B& tint)
{
    CCSprite* sprite = container.getSprite(1.0f, false);
    // A null sprite is returned as it is, without a tint.
    if (sprite != nullptr) {
        sprite->setColor(tint);
    }
    return sprite;
}
