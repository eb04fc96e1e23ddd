/*
 * Checks the scheduler on its own, with no director, stepping it by calling update with a chosen
 * dt. It covers update order by priority, timers with interval, repeat and delay, pausing, changes
 * made during a frame, and targets that die inside or around their callbacks. Target logs into a
 * journal shared with the fixture and can run a hook inside its call to change the schedule
 * mid-frame. framesCalling turns the journal into the frame numbers in which a name appeared.
 */
#include "director/CCScheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A plain scheduler target that records its calls and can run a hook inside them.
class Target : public CCObject {
public:
    Target(std::string name, std::vector<std::string>* journal) : m_name(std::move(name)), m_journal(journal) {}

    // update logs the bare name and tick logs the name plus " tick", so one journal tells the two
    // kinds of call apart.
    void update(float) override
    {
        m_journal->push_back(m_name);
        runHook();
    }
    void tick(float)
    {
        m_journal->push_back(m_name + " tick");
        runHook();
    }

    // Runs inside the callback, after the log entry, so a test can change the schedule while the
    // scheduler is in the middle of its frame.
    std::function<void()> hook;

private:
    void runHook()
    {
        if (hook) {
            hook();
        }
    }

    std::string m_name;
    std::vector<std::string>* m_journal;
};

// Schedules itself from its destructor, when it no longer has a reference.
class SchedulesWhileDying : public CCObject {
public:
    explicit SchedulesWhileDying(CCScheduler* scheduler) : m_scheduler(scheduler) {}
    // Reaches the scheduler when its reference count is already zero; the death test expects the
    // scheduler to abort here.
    ~SchedulesWhileDying() override { m_scheduler->scheduleUpdateForTarget(this, 0, false); }

private:
    CCScheduler* m_scheduler;
};

// Drops its own last reference when updated, unscheduling itself as it dies; notes
// whether it was already gone when its update went on after the drop.
class ReleasesItselfWhenUpdated : public CCObject {
public:
    ReleasesItselfWhenUpdated(CCScheduler* scheduler, bool* destroyed, bool* goneDuringUpdate)
        : m_scheduler(scheduler), m_destroyed(destroyed), m_goneDuringUpdate(goneDuringUpdate)
    {
    }
    ~ReleasesItselfWhenUpdated() override
    {
        // Unscheduling from the destructor is how the object leaves the scheduler while its own
        // update is still on the stack.
        m_scheduler->unscheduleUpdateForTarget(this);
        *m_destroyed = true;
    }
    void update(float) override
    {
        // The flag pointers are copied to locals first, because release may destroy this, and
        // members must not be read after that.
        bool* destroyed = m_destroyed;
        bool* goneDuringUpdate = m_goneDuringUpdate;
        release();
        *goneDuringUpdate = *destroyed;
    }

private:
    CCScheduler* m_scheduler;
    bool* m_destroyed;
    bool* m_goneDuringUpdate;
};

class SchedulerTest : public ::testing::Test {
protected:
    Target* target(const std::string& name)
    {
        targets.push_back(std::make_unique<Target>(name, &journal));
        return targets.back().get();
    }
    // Runs `frames` frames of `dt` and answers the frames (from 1) in which `name` ran.
    std::vector<int> framesCalling(const std::string& name, int frames, float dt)
    {
        std::vector<int> result;
        for (int frame = 1; frame <= frames; ++frame) {
            // The journal is cleared every frame, so entries count only in their own frame. The
            // exact match means "t" does not count "t tick".
            journal.clear();
            scheduler.update(dt);
            for (const std::string& entry : journal) {
                if (entry == name) {
                    result.push_back(frame);
                }
            }
        }
        return result;
    }

    // Declared before targets, so the targets are destroyed before the scheduler when the fixture
    // ends.
    CCScheduler scheduler;
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Target>> targets;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling)
{
    scheduler.scheduleUpdateForTarget(target("late"), 5, false);
    scheduler.scheduleUpdateForTarget(target("capture"), 0, false);
    scheduler.scheduleUpdateForTarget(target("early"), -1, false);
    scheduler.scheduleUpdateForTarget(target("screen"), 0, false);
    scheduler.scheduleSelector(schedule_selector(Target::tick), target("timer"), 0, false);
    scheduler.update(0.1f);
    // Lower priority runs first, equal priorities keep the order in which they were scheduled, and
    // here the selector timer runs after the updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "capture", "screen", "late", "timer tick"}));
}

TEST_F(SchedulerTest, ATargetThatDropsItsLastReferenceInItsUpdateLivesUntilTheUpdateReturns)
{
    bool destroyed = false;
    bool goneDuringUpdate = true;
    // The scheduler is handed the only reference, the one from new.
    scheduler.scheduleUpdateForTarget(new ReleasesItselfWhenUpdated(&scheduler, &destroyed, &goneDuringUpdate), 0,
                                      false);
    scheduler.update(0.1f);
    // goneDuringUpdate starts true, so false shows the update finished before the object died, and
    // destroyed shows it died within the frame.
    EXPECT_FALSE(goneDuringUpdate);
    EXPECT_TRUE(destroyed);
    // A second frame must not call into the dead target.
    scheduler.update(0.1f);
}

struct TimerCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    std::vector<int> frames;
};

TEST_F(SchedulerTest, TimersFireAfterTheirDelayThenEveryIntervalRepeatPlusOneTimes)
{
    // With dt 0.05, interval 0.1 fires every second frame. A delay of 0.15 fires first at frame 3,
    // then 0.1 s later at frame 5, since repeat 1 means two calls. A delay of 0.2 with repeat 0
    // fires once, at frame 4.
    const TimerCase cases[] = {
        {"every frame", 0.0f, kCCRepeatForever, 0.0f, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"every other frame", 0.1f, kCCRepeatForever, 0.0f, {2, 4, 6, 8}},
        {"repeat 0 fires once", 0.1f, 0, 0.0f, {2}},
        {"repeat 2 fires three times", 0.1f, 2, 0.0f, {2, 4, 6}},
        {"delay first, then the interval", 0.1f, 1, 0.15f, {3, 5}},
        {"once after a delay", 0.0f, 0, 0.2f, {4}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Target* t = target("t");
        scheduler.scheduleSelector(schedule_selector(Target::tick), t, c.interval, c.repeat, c.delay, false);
        EXPECT_EQ(framesCalling("t tick", 8, 0.05f), c.frames);
        // Removes this case's timer so it cannot fire during the next case, which gets a new
        // target.
        scheduler.unscheduleAllForTarget(t);
    }
}

TEST_F(SchedulerTest, AOneShotOfWholeFramesFiresOnItsFrameDespiteFloatSums)
{
    Target* t = target("t");
    // 1/30 is inexact in float, so seven summed steps may land just short of 7 x frame; the timer
    // must still fire in frame 7.
    const float frame = 1.0f / 30.0f;
    scheduler.scheduleSelector(schedule_selector(Target::tick), t, 7 * frame, 0, 0.0f, false);
    EXPECT_EQ(framesCalling("t tick", 10, frame), std::vector<int>{7});
}

TEST_F(SchedulerTest, SchedulingAPendingSelectorAgainOnlyChangesItsInterval)
{
    Target* t = target("t");
    scheduler.scheduleSelector(schedule_selector(Target::tick), t, 0.3f, 0, 0.0f, false);
    // 0.1 s has passed when the interval changes to 0.2, so one more 0.1 s frame completes it.
    scheduler.update(0.1f);
    scheduler.scheduleSelector(schedule_selector(Target::tick), t, 0.2f, 0, 0.0f, false);
    EXPECT_EQ(framesCalling("t tick", 3, 0.1f), std::vector<int>{1}) << "0.2 s counted from the first scheduling";
    // With repeat 0 the selector is gone after its single call.
    EXPECT_FALSE(scheduler.isScheduledSelector(schedule_selector(Target::tick), t));
}

TEST_F(SchedulerTest, PausingKeepsProgressAndTargetsKeepTheirState)
{
    Target* t = target("t");
    scheduler.scheduleSelector(schedule_selector(Target::tick), t, 0.3f, 0, 0.0f, false);
    // 0.2 s of the 0.3 s interval is counted before the pause; the paused frame adds nothing.
    scheduler.update(0.2f);
    scheduler.pauseTarget(t);
    scheduler.update(0.2f);
    EXPECT_TRUE(journal.empty());
    scheduler.scheduleUpdateForTarget(t, 0, false);
    EXPECT_TRUE(scheduler.isTargetPaused(t)) << "a target with entries keeps its paused state";
    scheduler.resumeTarget(t);
    // The remaining 0.1 s completes the interval, so the update and the tick both run in this
    // frame, with the update first.
    scheduler.update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"t", "t tick"}));
}

TEST_F(SchedulerTest, RemovalsDuringAFrameStopAtOnceAndAdditionsWaitForTheNextFrame)
{
    Target* first = target("first");
    Target* second = target("second");
    Target* added = target("added");
    // During its own update, first removes second and itself and adds added at priority -10.
    first->hook = [&] {
        scheduler.unscheduleUpdateForTarget(second);
        scheduler.unscheduleUpdateForTarget(first);
        scheduler.scheduleUpdateForTarget(added, -10, false);
    };
    scheduler.scheduleUpdateForTarget(first, 0, false);
    scheduler.scheduleUpdateForTarget(second, 0, false);
    scheduler.update(0.1f);
    // second is removed before its turn, so it never runs. added waits for the next frame even
    // though its priority would put it first.
    EXPECT_EQ(journal, std::vector<std::string>{"first"});
    journal.clear();
    scheduler.update(0.1f);
    EXPECT_EQ(journal, std::vector<std::string>{"added"});
}

TEST_F(SchedulerTest, ATimerMayScheduleItsOwnSelectorAgainInItsLastCall)
{
    Target* t = target("t");
    int calls = 0;
    // The first call is the timer's last, since repeat is 0, and it schedules the selector again.
    // The second call does not, so the timer fires in frames 1 and 2 only.
    t->hook = [&] {
        if (++calls == 1) {
            scheduler.scheduleSelector(schedule_selector(Target::tick), t, 0.0f, 0, 0.0f, false);
        }
    };
    scheduler.scheduleSelector(schedule_selector(Target::tick), t, 0.0f, 0, 0.0f, false);
    EXPECT_EQ(framesCalling("t tick", 3, 0.1f), (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, UnscheduleAllForTargetLeavesOtherTargetsAlone)
{
    Target* gone = target("gone");
    Target* kept = target("kept");
    scheduler.scheduleUpdateForTarget(gone, 0, false);
    scheduler.scheduleSelector(schedule_selector(Target::tick), gone, 0.0f, false);
    scheduler.scheduleUpdateForTarget(kept, 0, false);
    scheduler.unscheduleAllForTarget(gone);
    scheduler.update(0.1f);
    EXPECT_EQ(journal, std::vector<std::string>{"kept"});
    // Once all its entries are removed, gone is reported as not paused.
    EXPECT_FALSE(scheduler.isTargetPaused(gone));
}

TEST_F(SchedulerTest, BadTimesAreTakenAsZero)
{
    Target* t = target("t");
    // The negative interval and the NaN delay both count as 0, so the one-shot fires in the first
    // frame.
    scheduler.scheduleSelector(schedule_selector(Target::tick), t, -1.0f, 0, std::nanf(""), false);
    EXPECT_EQ(framesCalling("t tick", 2, 0.1f), std::vector<int>{1});
}

using SchedulerDeathTest = SchedulerTest;

TEST_F(SchedulerDeathTest, SchedulingATargetThatIsBeingDestroyedAborts)
{
#if VQ_ASSERTS
    // The object dies inside release and its destructor then schedules it; the expected message
    // names the broken rule and the file.
    EXPECT_DEATH((new SchedulesWhileDying(&scheduler))->release(),
                 "CCScheduler\\.cpp:[0-9]+: engine contract broken: scheduling a target that is being destroyed");
#else
    GTEST_SKIP() << "engine asserts are off in this build";
#endif
}

} // namespace
