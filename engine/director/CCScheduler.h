// CCScheduler: calls its targets once per frame. Per-frame updates run first, lower
// priority numbers first and equal priorities in the order they were scheduled; then
// the selector timers, in the order they were made. Targets are not owned: a target
// must unschedule itself before it dies (nodes do so in their destructor).
//
// Changes made from inside a callback are safe: a removed entry gets no further call,
// and an entry added during a frame first runs in the next frame.
#pragma once

#include "base/CCObject.h"

#include <unordered_map>
#include <vector>

// Repeat count meaning "until unscheduled".
constexpr unsigned int kCCRepeatForever = 0xfffffffeu;

// Priority of the engine's own per-frame work (the action manager): before everything.
constexpr int kCCPrioritySystem = -2147483647 - 1;

class CCScheduler : public CCObject {
public:
    CCScheduler() = default;
    ~CCScheduler() override = default;

    // Advances every unpaused target by `dt` seconds.
    void update(float dt) override;

    // Calls target->update(dt) every frame. A target already scheduled keeps its entry.
    void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);
    void unscheduleUpdateForTarget(const CCObject* target);

    // Calls (target->*selector)(elapsed) every `interval` seconds (0 = every frame),
    // `repeat` + 1 times (kCCRepeatForever: until unscheduled), the first time after
    // `delay` seconds when that is positive. Scheduling a selector that is still pending
    // again only updates its interval. `paused` applies when the target has nothing
    // scheduled yet; otherwise the target keeps its paused state.
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
    bool isScheduledSelector(SEL_SCHEDULE selector, const CCObject* target) const;

    // Removes the target's update and every one of its selectors.
    void unscheduleAllForTarget(const CCObject* target);

    // Pausing keeps each timer's progress. Targets with nothing scheduled are ignored.
    void pauseTarget(const CCObject* target);
    void resumeTarget(const CCObject* target);
    bool isTargetPaused(const CCObject* target) const;

private:
    struct UpdateEntry {
        CCObject* target;
        int priority;
        unsigned long long sequence;
        bool removed;
    };

    struct Timer {
        CCObject* target;
        SEL_SCHEDULE selector;
        float interval;
        float delay;
        unsigned int repeat;
        // Time since the last call (or since scheduling).
        float elapsed;
        unsigned int timesExecuted;
        bool waitingForDelay;
        bool removed;
    };

    struct TargetState {
        bool paused = false;
        // Live (not removed) entries of this target; the state goes when it reaches 0.
        unsigned int entries = 0;
    };

    void runUpdates(float dt);
    void runTimers(float dt);
    // Advances one timer; true when it is due now.
    static bool advanceTimer(Timer& timer, float dt);
    void fireTimer(Timer& timer);
    // Drops removed entries (only between frames) and merges the pending ones.
    void purgeAndMerge();
    void insertUpdate(const UpdateEntry& entry);
    UpdateEntry* findUpdate(const CCObject* target);
    Timer* findTimer(SEL_SCHEDULE selector, const CCObject* target);
    const Timer* findTimer(SEL_SCHEDULE selector, const CCObject* target) const;
    void addEntryFor(CCObject* target, bool paused);
    void dropEntryFor(const CCObject* target);
    bool isPaused(const CCObject* target) const;
    void markUpdateRemoved(UpdateEntry& entry);
    void markTimerRemoved(Timer& timer);

    std::vector<UpdateEntry> m_updates;
    std::vector<Timer> m_timers;
    // Entries made while a frame is being run; merged at its end.
    std::vector<UpdateEntry> m_pendingUpdates;
    std::vector<Timer> m_pendingTimers;
    std::unordered_map<const CCObject*, TargetState> m_targets;
    unsigned long long m_nextSequence = 0;
    bool m_updating = false;
};
