/*
 * An animation keeps its frames in a CCArray it owns, together with a running total of their delay
 * units. Its duration in seconds is that total times the seconds per unit. Sprite frames are
 * wrapped in CCAnimationFrame entries of one unit each. Invalid delays and units are clamped to 0.
 */
#include "actions/CCAnimation.h"

#include "platform/CCEngineLog.h"
#include "sprites/CCSpriteFrame.h"

#include <cmath>

// --- CCAnimationFrame --------------------------------------------------------------------------

CCAnimationFrame::~CCAnimationFrame()
{
    releaseHeld(m_spriteFrame);
}

CCAnimationFrame* CCAnimationFrame::create(CCSpriteFrame* spriteFrame, float delayUnits)
{
    return ccCreateAutoreleasedWith<CCAnimationFrame>(
        [&](CCAnimationFrame* frame) { return frame->initWithSpriteFrame(spriteFrame, delayUnits); });
}

bool CCAnimationFrame::initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits)
{
    if (spriteFrame == nullptr) {
        return false;
    }
    assignRetained(m_spriteFrame, spriteFrame);
    // Negative, NaN or infinite units become 0. Such a frame adds nothing to the total and takes
    // no time.
    m_delayUnits = std::isfinite(delayUnits) && delayUnits > 0.0f ? delayUnits : 0.0f;
    return true;
}

// --- CCAnimation -------------------------------------------------------------------------------

CCAnimation::CCAnimation() : m_frames(new CCArray()) {}

CCAnimation::~CCAnimation()
{
    m_frames->release();
}

CCAnimation* CCAnimation::create()
{
    return ccCreateAutoreleased<CCAnimation>();
}

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* spriteFrames, float delayPerUnit)
{
    return ccCreateAutoreleasedWith<CCAnimation>(
        [&](CCAnimation* animation) { return animation->initWithSpriteFrames(spriteFrames, delayPerUnit); });
}

bool CCAnimation::initWithSpriteFrames(CCArray* spriteFrames, float delayPerUnit)
{
    setDelayPerUnit(delayPerUnit);
    if (spriteFrames == nullptr) {
        // A null array still succeeds and gives an empty animation.
        return true;
    }
    for (CCObject* object : *spriteFrames) {
        if (CCSpriteFrame* spriteFrame = dynamic_cast<CCSpriteFrame*>(object)) {
            addSpriteFrame(spriteFrame);
        } else {
            ccEngineLog("CCAnimation: an entry that is not a sprite frame was skipped");
        }
    }
    return true;
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* spriteFrame)
{
    // create returns null for a null sprite frame, so nothing is appended in that case.
    if (CCAnimationFrame* frame = CCAnimationFrame::create(spriteFrame, 1.0f)) {
        addFrame(frame);
    }
}

void CCAnimation::addFrame(CCAnimationFrame* frame)
{
    m_frames->addObject(frame);
    // The running total is kept in step with the appended frames. For example, three one-unit
    // frames at 0.1 s per unit last 0.3 s.
    m_totalDelayUnits += frame->getDelayUnits();
}

void CCAnimation::setDelayPerUnit(float delayPerUnit)
{
    m_delayPerUnit = std::isfinite(delayPerUnit) && delayPerUnit > 0.0f ? delayPerUnit : 0.0f;
}
