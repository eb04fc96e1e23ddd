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
    m_fElapsed = 0.0f;
    m_bFirstTick = true;
}

bool CCActionInterval::isDone() const
{
    return m_fElapsed >= getDuration();
}

void CCActionInterval::step(float dt)
{
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_fElapsed = 0.0f;
    } else {
        m_fElapsed += dt;
    }
    const float duration = getDuration();
    update(duration > 0.0f ? std::clamp(m_fElapsed / duration, 0.0f, 1.0f) : 1.0f);
}
