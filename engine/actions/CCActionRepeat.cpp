/*
 * CCRepeat maps its overall progress onto passes of the inner action and restarts the inner action
 * at each pass boundary. CCRepeatForever instead steps the inner action directly and restarts it
 * when it is done, carrying the overshoot into the next pass. Both retain the inner action and
 * release it in their destructors.
 */
#include "actions/CCActionRepeat.h"

#include "platform/CCEngineLog.h"

#include <cmath>

// --- CCRepeat ----------------------------------------------------------------------------------

CCRepeat::~CCRepeat()
{
    releaseHeld(m_innerAction);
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
    // The total duration is the inner duration times the count. For example, 0.5 s × 4 gives 2 s.
    // A count of 0 gives 0, which is done at the first step.
    initWithDuration(action->getDuration() * static_cast<float>(times));
    assignRetained(m_innerAction, action);
    m_times = times;
    return true;
}

void CCRepeat::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    m_completed = 0;
    // With a count of 0 the inner action is never started. stop checks the same condition and does
    // not stop it either.
    if (m_times > 0) {
        m_innerAction->startWithTarget(target);
    }
}

void CCRepeat::stop()
{
    // Once every pass has completed, update has already stopped the inner action, so it is not
    // stopped twice.
    if (m_completed < m_times) {
        m_innerAction->stop();
    }
    CCActionInterval::stop();
}

void CCRepeat::update(float time)
{
    // With times 3 and time 0.5, progress is 1.5, so one pass has completed and the inner action
    // gets 0.5.
    const double progress = static_cast<double>(time) * m_times;
    const unsigned int completed =
        progress >= m_times ? m_times : static_cast<unsigned int>(std::floor(progress));
    // Passes that a long frame skips entirely have no visible effect, so a jump over
    // many of them costs the same as one.
    if (completed > m_completed) {
        // The unfinished pass is taken to its end state before it stops.
        m_innerAction->update(1.0f);
        m_innerAction->stop();
        m_completed = completed;
        if (m_completed < m_times) {
            m_innerAction->startWithTarget(getTarget());
        }
    }
    if (m_completed < m_times) {
        // At time 1 with times 3, completed equals 3, so nothing more is applied.
        m_innerAction->update(static_cast<float>(progress - m_completed));
    }
}

// --- CCRepeatForever ---------------------------------------------------------------------------

CCRepeatForever::~CCRepeatForever()
{
    releaseHeld(m_innerAction);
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
    assignRetained(m_innerAction, action);
    return true;
}

void CCRepeatForever::startWithTarget(CCNode* target)
{
    CCActionInterval::startWithTarget(target);
    m_innerAction->startWithTarget(target);
}

void CCRepeatForever::stop()
{
    m_innerAction->stop();
    CCActionInterval::stop();
}

// Only the inner action's timing is used here. Because isDone always returns false, the manager
// never stops this action by itself.
void CCRepeatForever::step(float dt)
{
    m_innerAction->step(dt);
    if (!m_innerAction->isDone()) {
        return;
    }
    const float duration = m_innerAction->getDuration();
    // With a duration of 1 and an elapsed time of 2.3, the overshoot is 1.3. The restart then
    // lands at fmod(1.3, 1) = 0.3.
    const float overshoot = m_innerAction->getElapsed() - duration;
    m_innerAction->startWithTarget(getTarget());
    // The zero step uses up the restart's first tick, which ignores dt, so the following step adds
    // the overshoot.
    m_innerAction->step(0.0f);
    if (duration > 0.0f && overshoot > 0.0f) {
        m_innerAction->step(std::fmod(overshoot, duration));
    }
}
