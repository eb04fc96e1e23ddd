#include "actions/CCActionRepeat.h"

#include "platform/CCEngineLog.h"

#include <cmath>

// --- CCRepeat ----------------------------------------------------------------------------------

CCRepeat::~CCRepeat()
{
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeat* CCRepeat::create(CCFiniteTimeAction* action, unsigned int times)
{
    return ccCreateAutoreleasedWith<CCRepeat>([&](CCRepeat* repeat) { return repeat->initWithAction(action, times); });
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times)
{
    if (action == nullptr) {
        ccEngineLog("CCRepeat: no action to repeat");
        return false;
    }
    initWithDuration(action->getDuration() * static_cast<float>(times));
    action->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = action;
    m_uTimes = times;
    return true;
}

void CCRepeat::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    m_uCompleted = 0;
    if (m_uTimes > 0) {
        m_pInnerAction->startWithTarget(target);
    }
}

void CCRepeat::stop()
{
    if (m_uCompleted < m_uTimes) {
        m_pInnerAction->stop();
    }
    CCActionInterval::stop();
}

void CCRepeat::update(float time)
{
    const double progress = static_cast<double>(time) * m_uTimes;
    const unsigned int completed =
        progress >= m_uTimes ? m_uTimes : static_cast<unsigned int>(std::floor(progress));
    // Passes that a long frame skips entirely have no visible effect, so a jump over
    // many of them costs the same as one.
    if (completed > m_uCompleted) {
        m_pInnerAction->update(1.0f);
        m_pInnerAction->stop();
        m_uCompleted = completed;
        if (m_uCompleted < m_uTimes) {
            m_pInnerAction->startWithTarget(getTarget());
        }
    }
    if (m_uCompleted < m_uTimes) {
        m_pInnerAction->update(static_cast<float>(progress - m_uCompleted));
    }
}

// --- CCRepeatForever ---------------------------------------------------------------------------

CCRepeatForever::~CCRepeatForever()
{
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* action)
{
    return ccCreateAutoreleasedWith<CCRepeatForever>(
        [&](CCRepeatForever* repeat) { return repeat->initWithAction(action); });
}

bool CCRepeatForever::initWithAction(CCActionInterval* action)
{
    if (action == nullptr) {
        ccEngineLog("CCRepeatForever: no action to repeat");
        return false;
    }
    action->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = action;
    return true;
}

void CCRepeatForever::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void CCRepeatForever::stop()
{
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeatForever::step(float dt)
{
    m_pInnerAction->step(dt);
    if (!m_pInnerAction->isDone()) {
        return;
    }
    const float duration = m_pInnerAction->getDuration();
    const float overshoot = m_pInnerAction->getElapsed() - duration;
    m_pInnerAction->startWithTarget(getTarget());
    m_pInnerAction->step(0.0f);
    if (duration > 0.0f && overshoot > 0.0f) {
        m_pInnerAction->step(std::fmod(overshoot, duration));
    }
}
