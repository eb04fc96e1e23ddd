/*
 * At init, turns the animation's delay units into a sorted table of start fractions and copies the
 * sprite frames into a retained array. Each update finds the frame for the current progress by
 * binary search. A frame is set on the target only when that index changes.
 */
#include "actions/CCAnimate.h"

#include "actions/CCAnimation.h"
#include "nodes/CCNode.h"
#include "platform/CCEngineLog.h"
#include "sprites/CCSpriteFrame.h"

#include <algorithm>

CCAnimate::~CCAnimate()
{
    releaseHeld(m_animation);
    releaseHeld(m_spriteFrames);
}

CCAnimate* CCAnimate::create(CCAnimation* animation)
{
    return ccCreateAutoreleasedWith<CCAnimate>(
        [&](CCAnimate* animate) { return animate->initWithAnimation(animation); });
}

bool CCAnimate::initWithAnimation(CCAnimation* animation)
{
    if (animation == nullptr) {
        ccEngineLog("CCAnimate: no animation to play");
        return false;
    }
    initWithDuration(animation->getDuration());
    assignRetained(m_animation, animation);

    // Units 1, 2, 1 (4 in total) give the starts 0, 0.25 and 0.75. A total of 0 makes every start
    // 0.
    const float totalUnits = animation->getTotalDelayUnits();
    float unitsBefore = 0.0f;
    m_frameStarts.clear();
    releaseHeld(m_spriteFrames);
    m_spriteFrames = new CCArray();
    for (CCObject* object : *animation->getFrames()) {
        // Entries that are not CCAnimationFrame are skipped in both lists, which keeps
        // m_frameStarts and m_spriteFrames aligned by index.
        if (const CCAnimationFrame* frame = dynamic_cast<const CCAnimationFrame*>(object)) {
            m_frameStarts.push_back(totalUnits > 0.0f ? unitsBefore / totalUnits : 0.0f);
            m_spriteFrames->addObject(frame->getSpriteFrame());
            unitsBefore += frame->getDelayUnits();
        }
    }
    return true;
}

void CCAnimate::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    m_display = dynamic_cast<CCFrameDisplaying*>(target);
    if (m_display == nullptr) {
        ccEngineLog("CCAnimate: the target node cannot show sprite frames; nothing is animated");
    }
    // Setting the frame count, which no real index can equal, makes the first update after a start
    // always show a frame.
    m_shownIndex = m_frameStarts.size();
}

void CCAnimate::update(float time)
{
    if (m_display == nullptr || m_frameStarts.empty() || getTarget() == nullptr) {
        return;
    }
    const size_t index = frameIndexAt(time);
    if (index != m_shownIndex) {
        m_shownIndex = index;
        m_display->setDisplayFrame(static_cast<CCSpriteFrame*>(m_spriteFrames->objectAtIndex(index)));
    }
}

size_t CCAnimate::frameIndexAt(float time) const
{
    // Any progress of 1 or more shows the last frame.
    if (time >= 1.0f) {
        return m_frameStarts.size() - 1;
    }
    const auto next = std::upper_bound(m_frameStarts.begin(), m_frameStarts.end(), time);
    // upper_bound finds the first start above `time`, and the frame before it is shown. With
    // starts 0, 0.25 and 0.75, a time of 0.5 gives index 1. When all starts are 0, any time gives
    // the last frame.
    return next == m_frameStarts.begin() ? 0 : static_cast<size_t>(next - m_frameStarts.begin()) - 1;
}
