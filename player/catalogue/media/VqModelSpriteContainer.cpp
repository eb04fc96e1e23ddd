/*
 * Turns an ordered list of sprite models into one engine sprite. The first frame is shown, and
 * when there are several, the loaded frames play with a delay taken from the caller's speed and
 * the model's Animation Speed. Time queries map seconds to a frame index at the same 30 fps rate,
 * wrap past the end, and read that sprite's sizes. The helpers here do the wrapping, the delay
 * checks and the animation building.
 */
#include "catalogue/media/VqModelSpriteContainer.h"

#include "catalogue/media/VqMediaFallback.h"
#include "services/VqLog.h"

#include "actions/CCActionRepeat.h"
#include "actions/CCAnimate.h"
#include "actions/CCAnimation.h"
#include "base/CCArray.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrame.h"

#include <cmath>

namespace {

// `index` wrapped into [0, count); count > 0.
std::size_t wrapped(double index, std::size_t count)
{
    // fmod keeps the sign of `index`, so negatives are shifted up: -1 with count 3 gives -1 + 3 =
    // 2.
    double remainder = std::fmod(index, static_cast<double>(count));
    if (remainder < 0.0) {
        remainder += static_cast<double>(count);
    }
    return static_cast<std::size_t>(remainder);
}

// Seconds per frame for the factors, or 0 when they make no sensible positive delay.
float frameDelay(float speed, float animationSpeed)
{
    const double factor = static_cast<double>(speed) * animationSpeed;
    // Rejects zero, negative and NaN factors, which also covers a zero speed that would divide by
    // zero below.
    if (!std::isfinite(factor) || factor <= 0.0) {
        return 0.0f;
    }
    // E.g. speed 1 and Animation Speed 2 give 1 / 30 / 1 / 2 = 1/60 s. A tiny factor can still
    // make the float infinite, hence the second check.
    const auto delay = static_cast<float>(1.0 / VqModelSpriteContainer::kFramesPerSecond / speed / animationSpeed);
    return std::isfinite(delay) && delay > 0.0f ? delay : 0.0f;
}

// The animation action of the frames (null entries skipped), or null when fewer than
// two frames are left or the delay is not usable.
CCAction* frameAnimation(CCArray* frames, float delay, bool forever)
{
    // With a lone frame or no usable delay, no action is made and the sprite keeps its first
    // frame.
    if (frames->count() < 2 || delay <= 0.0f) {
        return nullptr;
    }
    CCAnimate* animate = CCAnimate::create(CCAnimation::createWithSpriteFrames(frames, delay));
    CCAction* action = forever ? static_cast<CCAction*>(CCRepeatForever::create(animate))
                               : static_cast<CCAction*>(CCRepeat::create(animate, 1));
    if (action) {
        action->setTag(VqModelSpriteContainer::kAnimationActionTag);
    }
    return action;
}

} // namespace

const auto& VqModelSpriteContainer::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelSpriteContainer::m_animationSpeed, "Animation Speed", 1.0f),
        vqAttribute(&VqModelSpriteContainer::m_duration, "Duration"),
        vqAttribute(&VqModelSpriteContainer::m_excludedFromAtlas, "Excluded From Atlas"),
    };
    return table;
}

VqModelSpriteContainer::VqModelSpriteContainer(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelSpriteContainer::VqModelSpriteContainer(const VqModelSpriteContainer& source)
    : VqModelClass(source), m_origin(source.m_origin)
{
    attributeTable().bind(*this);
}

CCSprite* VqModelSpriteContainer::getSprite(float speed, bool forever) const
{
    if (sprites().empty()) {
        VqLog("VqBaseModelSpriteContainer::getSprite - no sprites are contained");
        return nullptr;
    }
    CCSprite* sprite = sprites().front()->createSprite();
    if (!sprite) {
        VqLog("VqBaseModelSpriteContainer::getSprite - a sprite model does not contain a sprite");
        sprite = placeholderSprite(sprites().front()->sourceSize());
        // Retained like the normal path, so the caller owns one reference whichever sprite comes
        // back.
        if (sprite) {
            sprite->retain();
        }
        return sprite;
    }
    // Retained before any animation is attached; the one-frame case returns here holding that
    // reference.
    sprite->retain();
    if (sprites().size() == 1) {
        return sprite;
    }
    // A frame that is not loaded (its atlas is missing, or it was kept out of the
    // atlas) is left out rather than handed to the animation.
    CCArray* frames = CCArray::createWithCapacity(static_cast<unsigned>(sprites().size()));
    for (const auto& model : sprites()) {
        if (CCSpriteFrame* frame = model->spriteFrame()) {
            frames->addObject(frame);
        }
    }
    // Frames missing from the cache were skipped above. If fewer than two remain, or the delay is
    // 0, nothing runs and the first frame stays.
    if (CCAction* action = frameAnimation(frames, frameDelay(speed, animationSpeed()), forever)) {
        sprite->runAction(action);
    }
    return sprite;
}

CCSpriteFrame* VqModelSpriteContainer::getSpriteFrame(int index) const
{
    if (sprites().empty()) {
        VqLog("VqBaseModelSpriteContainer::getSpriteFrame - no sprites are contained");
        return nullptr;
    }
    // E.g. -1 with 4 sprites picks the last one; the result is null when that frame is not cached.
    return sprites()[wrapped(index, sprites().size())]->spriteFrame();
}

CCTexture2D* VqModelSpriteContainer::textureAt(int index) const
{
    // No wrapping here, unlike getSpriteFrame: any index outside the list gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= sprites().size()) {
        return nullptr;
    }
    return sprites()[static_cast<std::size_t>(index)]->texture();
}

std::size_t VqModelSpriteContainer::frameIndexAt(float time) const
{
    if (sprites().empty()) {
        return 0;
    }
    // E.g. Animation Speed 1 at 0.5 s gives trunc(15) = 15, which wraps to 3 with 4 sprites.
    const double frame = std::trunc(static_cast<double>(animationSpeed()) * time * kFramesPerSecond);
    // An infinite or NaN product falls back to frame 0 instead of reaching the cast in wrapped.
    return std::isfinite(frame) ? wrapped(frame, sprites().size()) : 0;
}

const VqModelSprite* VqModelSpriteContainer::spriteAt(float time) const
{
    return sprites().empty() ? nullptr : sprites()[frameIndexAt(time)].get();
}

CCSize VqModelSpriteContainer::frameSizeAt(float time) const
{
    const VqModelSprite* sprite = spriteAt(time);
    return sprite ? sprite->sourceSize() : CCSize();
}

CCSize VqModelSpriteContainer::sizeAt(float time) const
{
    const VqModelSprite* sprite = spriteAt(time);
    return sprite ? sprite->size() : CCSize();
}

void VqModelSpriteContainer::setExcludedFromAtlas(bool excluded)
{
    // Does nothing while the attribute pointer is null.
    if (m_excludedFromAtlas) {
        m_excludedFromAtlas->setValue(excluded);
    }
}
