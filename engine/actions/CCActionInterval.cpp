/*
 * Interval timing: every step adds dt to the elapsed time except the first step after a start.
 * Each step passes update the elapsed time divided by the duration, clamped to 0..1.
 */
#include "actions/CCActionInterval.h"

#include <algorithm>
#include <cmath>

bool CCActionInterval::initWithDuration(float duration)
{
    setDuration(std::isfinite(duration) && duration > 0.0f ? duration : 0.0f);
    return true;
}

void CCActionInterval::startWithTarget(CCNode* target)
{
    CCFiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
    m_firstTick = true;
}

bool CCActionInterval::isDone() const
{
    return m_elapsed >= getDuration();
}

void CCActionInterval::step(float dt)
{
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0.0f;
    } else {
        m_elapsed += dt;
    }
    const float duration = getDuration();
    // A zero duration jumps straight to 1. With duration 2, an elapsed 0.5 gives 0.25.
    update(duration > 0.0f ? std::clamp(m_elapsed / duration, 0.0f, 1.0f) : 1.0f);
}
