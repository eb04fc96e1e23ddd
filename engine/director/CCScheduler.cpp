/*
 * Runs two kinds of scheduled calls each frame: per-frame updates kept sorted by priority, then
 * selector timers in the order they were scheduled. Both share a map from target to its count of
 * live entries and its pause flag; a target leaves the map with its last entry, taking its pause
 * flag along. While update runs, removals only set a flag and new entries wait in pending lists,
 * so the vectors being walked never change; purgeAndMerge erases flagged entries and merges
 * pending ones once the frame's calls are done. Updates retain their target only for the call;
 * targets are never owned.
 */
#include "director/CCScheduler.h"

#include "base/EngineAssert.h"
#include "platform/CCEngineLog.h"

#include <algorithm>
#include <cmath>

namespace {
// Frame times summed in float can fall a rounding step short of an interval that is a
// whole number of frames; without this slack such a timer would fire a frame late.
constexpr float kTimeTolerance = 1e-5f;

float sanitizedSeconds(float seconds, const char* what)
{
    if (std::isfinite(seconds) && seconds >= 0.0f) {
        return seconds;
    }
    ccEngineLog("CCScheduler: %s %g is not a time; 0 is used", what, static_cast<double>(seconds));
    return 0.0f;
}
} // namespace

// --- per-frame updates -----------------------------------------------------------------------

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused)
{
    VQ_ENGINE_ASSERT(target != nullptr, "an update needs a target");
    if (target == nullptr) {
        ccEngineLog("CCScheduler::scheduleUpdateForTarget: a null target was ignored");
        return;
    }
    // A second schedule for the same target is ignored; its priority and pause state stay as first
    // set.
    if (findUpdate(target) != nullptr) {
        return;
    }
    addEntryFor(target, paused);
    const UpdateEntry entry{target, priority, ++m_nextSequence, false};
    if (m_updating) {
        m_pendingUpdates.push_back(entry);
    } else {
        insertUpdate(entry);
    }
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target)
{
    if (UpdateEntry* entry = findUpdate(target)) {
        markUpdateRemoved(*entry);
        purgeAndMerge();
    }
}

void CCScheduler::insertUpdate(const UpdateEntry& entry)
{
    // upper_bound places a new entry after all entries of equal priority: inserting priority 0
    // into 0, 0, 5 lands before the 5, so equal priorities run in the order they were scheduled.
    const auto position = std::upper_bound(m_updates.begin(), m_updates.end(), entry,
                                           [](const UpdateEntry& a, const UpdateEntry& b) {
                                               return a.priority < b.priority;
                                           });
    m_updates.insert(position, entry);
}

CCScheduler::UpdateEntry* CCScheduler::findUpdate(const CCObject* target)
{
    // Pending entries are searched too, so a target scheduled earlier in the same frame already
    // counts as scheduled.
    for (std::vector<UpdateEntry>* list : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (entry.target == target && !entry.removed) {
                return &entry;
            }
        }
    }
    return nullptr;
}

void CCScheduler::markUpdateRemoved(UpdateEntry& entry)
{
    entry.removed = true;
    dropEntryFor(entry.target);
}

// --- selector timers -------------------------------------------------------------------------

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                                   float delay, bool paused)
{
    VQ_ENGINE_ASSERT(target != nullptr && selector != nullptr, "a timer needs a target and a selector");
    if (target == nullptr || selector == nullptr) {
        ccEngineLog("CCScheduler::scheduleSelector: a null target or selector was ignored");
        return;
    }
    interval = sanitizedSeconds(interval, "interval");
    delay = sanitizedSeconds(delay, "delay");
    // An existing timer only takes the new interval; its repeat count, delay, elapsed time and
    // pause state are kept.
    if (Timer* existing = findTimer(selector, target)) {
        existing->interval = interval;
        return;
    }
    addEntryFor(target, paused);
    // A positive delay makes the first wait the delay instead of the interval.
    const Timer timer{target, selector, interval, delay, repeat, 0.0f, 0, delay > 0.0f, false};
    (m_updating ? m_pendingTimers : m_timers).push_back(timer);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused)
{
    scheduleSelector(selector, target, interval, kCCRepeatForever, 0.0f, paused);
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target)
{
    if (Timer* timer = findTimer(selector, target)) {
        markTimerRemoved(*timer);
        purgeAndMerge();
    }
}

bool CCScheduler::isScheduledSelector(SEL_SCHEDULE selector, const CCObject* target) const
{
    return findTimer(selector, target) != nullptr;
}

CCScheduler::Timer* CCScheduler::findTimer(SEL_SCHEDULE selector, const CCObject* target)
{
    return const_cast<Timer*>(static_cast<const CCScheduler*>(this)->findTimer(selector, target));
}

const CCScheduler::Timer* CCScheduler::findTimer(SEL_SCHEDULE selector, const CCObject* target) const
{
    for (const std::vector<Timer>* list : {&m_timers, &m_pendingTimers}) {
        for (const Timer& timer : *list) {
            if (timer.target == target && timer.selector == selector && !timer.removed) {
                return &timer;
            }
        }
    }
    return nullptr;
}

void CCScheduler::markTimerRemoved(Timer& timer)
{
    timer.removed = true;
    dropEntryFor(timer.target);
}

// --- targets ---------------------------------------------------------------------------------

void CCScheduler::unscheduleAllForTarget(const CCObject* target)
{
    // Every live entry is counted in m_targets, so a target missing there has nothing to remove.
    if (m_targets.find(target) == m_targets.end()) {
        return;
    }
    for (std::vector<UpdateEntry>* list : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (entry.target == target && !entry.removed) {
                markUpdateRemoved(entry);
            }
        }
    }
    for (std::vector<Timer>* list : {&m_timers, &m_pendingTimers}) {
        for (Timer& timer : *list) {
            if (timer.target == target && !timer.removed) {
                markTimerRemoved(timer);
            }
        }
    }
    purgeAndMerge();
}

void CCScheduler::pauseTarget(const CCObject* target)
{
    const auto found = m_targets.find(target);
    // Only a target with entries can be paused; for any other this does nothing, and scheduling it
    // later uses the paused argument instead.
    if (found != m_targets.end()) {
        found->second.paused = true;
    }
}

void CCScheduler::resumeTarget(const CCObject* target)
{
    const auto found = m_targets.find(target);
    if (found != m_targets.end()) {
        found->second.paused = false;
    }
}

bool CCScheduler::isTargetPaused(const CCObject* target) const
{
    return isPaused(target);
}

bool CCScheduler::isPaused(const CCObject* target) const
{
    const auto found = m_targets.find(target);
    return found != m_targets.end() && found->second.paused;
}

void CCScheduler::addEntryFor(CCObject* target, bool paused)
{
    // Targets are not owned: one scheduled from its own destructor would be called dead.
    VQ_ENGINE_ASSERT(target->retainCount() > 0, "scheduling a target that is being destroyed");
    // try_emplace keeps an existing state, so paused applies only to a target's first entry; later
    // entries share its current pause flag.
    const auto [state, inserted] = m_targets.try_emplace(target);
    if (inserted) {
        state->second.paused = paused;
    }
    ++state->second.entries;
}

void CCScheduler::dropEntryFor(const CCObject* target)
{
    const auto found = m_targets.find(target);
    // The state goes with the last entry, so scheduling the target again starts from the new
    // paused argument.
    if (found != m_targets.end() && --found->second.entries == 0) {
        m_targets.erase(found);
    }
}

// --- the frame -------------------------------------------------------------------------------

void CCScheduler::update(float dt)
{
    // Rejected, since entries are mid-run and the pending lists are still being filled.
    if (m_updating) {
        ccEngineLog("CCScheduler::update: called from inside a scheduled callback; ignored");
        return;
    }
    m_updating = true;
    runUpdates(dt);
    runTimers(dt);
    m_updating = false;
    // Runs after the flag is cleared; otherwise purgeAndMerge would return without erasing or
    // merging.
    purgeAndMerge();
}

void CCScheduler::runUpdates(float dt)
{
    // Entries are only marked during the frame and new ones wait in the pending list,
    // so indexes stay valid while callbacks change the schedule. Each target is held for
    // its call: its update may drop every other reference to it (a screen that one of
    // its own objects replaces).
    for (size_t i = 0; i < m_updates.size(); ++i) {
        const UpdateEntry& entry = m_updates[i];
        if (!entry.removed && !isPaused(entry.target)) {
            CCObject* target = entry.target;
            target->retain();
            target->update(dt);
            target->release();
        }
    }
}

void CCScheduler::runTimers(float dt)
{
    for (size_t i = 0; i < m_timers.size(); ++i) {
        Timer& timer = m_timers[i];
        // Paused timers neither fire nor gain elapsed time, because the pause check short-circuits
        // advanceTimer.
        if (!timer.removed && !isPaused(timer.target) && advanceTimer(timer, dt)) {
            fireTimer(timer);
        }
    }
}

bool CCScheduler::advanceTimer(Timer& timer, float dt)
{
    timer.elapsed += dt;
    const float wait = timer.waitingForDelay ? timer.delay : timer.interval;
    // Example: interval 0.05 at 60 frames per second needs three frames of 1/60; the tolerance
    // lets a float sum just below 0.05 still fire on the third.
    return timer.elapsed + kTimeTolerance >= wait;
}

void CCScheduler::fireTimer(Timer& timer)
{
    const float elapsed = timer.elapsed;
    // Elapsed restarts from 0, so overshoot is not carried: with interval 0.1 and a 0.25 second
    // frame the timer fires once, passing 0.25.
    timer.elapsed = 0.0f;
    timer.waitingForDelay = false;
    ++timer.timesExecuted;
    CCObject* target = timer.target;
    const SEL_SCHEDULE selector = timer.selector;
    // A finished timer goes before its last call, so the callback may schedule the same
    // selector afresh.
    if (timer.repeat != kCCRepeatForever && timer.timesExecuted > timer.repeat) {
        // repeat counts extra calls: with repeat 0 the first call removes the timer, with repeat 2
        // the third call does.
        markTimerRemoved(timer);
    }
    (target->*selector)(elapsed);
}

void CCScheduler::purgeAndMerge()
{
    if (m_updating) {
        // During a frame nothing is erased or merged; update calls this again once the frame is
        // over.
        return;
    }
    std::erase_if(m_updates, [](const UpdateEntry& entry) { return entry.removed; });
    std::erase_if(m_timers, [](const Timer& timer) { return timer.removed; });
    for (const UpdateEntry& entry : m_pendingUpdates) {
        if (!entry.removed) {
            // Pending updates go in by priority after current ones of equal priority, while
            // pending timers are appended after the rest.
            insertUpdate(entry);
        }
    }
    for (const Timer& timer : m_pendingTimers) {
        if (!timer.removed) {
            m_timers.push_back(timer);
        }
    }
    m_pendingUpdates.clear();
    m_pendingTimers.clear();
}
