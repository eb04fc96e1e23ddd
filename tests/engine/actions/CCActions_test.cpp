/*
 * Tests the engine's action system on a FrameNode that has opacity and records every sprite frame
 * shown to it. Each frame() advances the director's scheduler, a quarter second by default, and
 * opacityOverFrames samples the target's opacity after each frame. The tests cover fade timing,
 * repeat and repeat-forever, restarting a reused action, animate on a node that cannot show
 * frames, pausing, nodes outside the tree, moving an action to another node, and changing actions
 * in the middle of a frame. SetUp makes the target enter so its actions run, and TearDown makes it
 * exit and drops the fixture's reference.
 */
#include "actions/CCActionFade.h"
#include "actions/CCActionManager.h"
#include "actions/CCActionRepeat.h"
#include "actions/CCAnimate.h"
#include "actions/CCAnimation.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "nodes/CCNodeRGBA.h"
#include "sprites/CCSpriteFrame.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A node with opacity that shows sprite frames and remembers which ones.
class FrameNode : public CCNodeRGBA, public CCFrameDisplaying {
public:
    // Frames are recorded rather than drawn, so tests compare the x origins of the frames shown.
    void setDisplayFrame(CCSpriteFrame* frame) override { shown.push_back(frame); }
    std::vector<CCSpriteFrame*> shown;
};

class ActionTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        target = new FrameNode();
        target->onEnter();
    }
    void TearDown() override
    {
        target->onExit();
        target->release();
        CleanRunTest::TearDown();
    }

    // One frame of the engine: the action manager runs first in the scheduler.
    static void frame(float dt = 0.25f) { CCDirector::sharedDirector()->getScheduler()->update(dt); }
    std::vector<int> opacityOverFrames(int frames)
    {
        std::vector<int> result;
        for (int i = 0; i < frames; ++i) {
            frame();
            result.push_back(target->getOpacity());
        }
        return result;
    }
    static CCAnimation* animationOf(int frames, float delay)
    {
        CCArray* spriteFrames = CCArray::create();
        for (int i = 0; i < frames; ++i) {
            // Each frame's rect x equals its index and needs no texture, so shownFrameXs reads the
            // sequence back as 0, 1, 2 and so on.
            spriteFrames->addObject(CCSpriteFrame::createWithTexture(nullptr, CCRect(i, 0, 1, 1)));
        }
        return CCAnimation::createWithSpriteFrames(spriteFrames, delay);
    }
    std::vector<float> shownFrameXs() const
    {
        std::vector<float> xs;
        for (CCSpriteFrame* f : target->shown) {
            xs.push_back(f->getRect().origin.x);
        }
        return xs;
    }

    FrameNode* target = nullptr;
};

TEST_F(ActionTest, FadeToStartsAtTheCurrentOpacityAndFinishesOnTime)
{
    target->setOpacity(200);
    target->runAction(CCFadeTo::create(1.0f, 0));
    // Fading 200 to 0 over 1 s goes in 0.25 s steps of 50 each: 200 on the first frame, then 150,
    // 100, 50 and 0, after which the action is removed.
    EXPECT_EQ(opacityOverFrames(5), (std::vector<int>{200, 150, 100, 50, 0}))
        << "the first frame after the start applies no time";
    EXPECT_EQ(target->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AFinishedRepeatRunsAgainFromItsBeginning)
{
    CCRepeat* fade = CCRepeat::create(CCFadeOut::create(0.5f), 1);
    fade->setTag(76);
    target->runAction(fade);
    EXPECT_EQ(target->getActionByTag(76), fade);
    // A 0.5 s fade-out in 0.25 s steps gives 255, 127 (255 / 2 truncated) and then 0. The single
    // pass ends the repeat, so the tag lookup afterwards returns null.
    EXPECT_EQ(opacityOverFrames(3), (std::vector<int>{255, 127, 0}));
    EXPECT_EQ(target->getActionByTag(76), nullptr);

    // Opacity is set back to 255 so the second run of the same repeat object can be compared with
    // the first.
    target->setOpacity(255);
    target->runAction(fade);
    EXPECT_EQ(opacityOverFrames(3), (std::vector<int>{255, 127, 0}));
}

TEST_F(ActionTest, RunningAStoppedActionAgainRestartsItsCount)
{
    CCRepeat* twice = CCRepeat::create(CCAnimate::create(animationOf(2, 0.25f)), 2);
    target->runAction(twice);
    frame();
    frame();
    frame();
    target->stopAllActions();
    // The two-frame animation lasts 0.5 s. Before the stop, frames showed 0, 1 and then 0 from the
    // second pass. After the restart the frames show 0, 1, 0, 1, the later frames add none, and
    // the repeat has ended.
    target->runAction(twice);
    for (int i = 0; i < 6; ++i) {
        frame();
    }
    EXPECT_EQ(shownFrameXs(), (std::vector<float>{0, 1, 0, 0, 1, 0, 1})) << "two whole passes after the restart";
    EXPECT_EQ(target->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverWrapsAndNeverFinishes)
{
    target->runAction(CCRepeatForever::create(CCFadeTo::create(0.5f, 55)));
    // Fading to 55 over 0.5 s gives 255, 155 and 55, and the next pass starts at 55 and stays
    // there. The animate added later alternates 0 and 1 while the fade keeps running, so two
    // actions remain.
    EXPECT_EQ(opacityOverFrames(4), (std::vector<int>{255, 155, 55, 55})) << "each pass fades from where it is";
    target->runAction(CCRepeatForever::create(CCAnimate::create(animationOf(2, 0.25f))));
    for (int i = 0; i < 6; ++i) {
        frame();
    }
    EXPECT_EQ(shownFrameXs(), (std::vector<float>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(target->numberOfRunningActions(), 2u);
}

TEST_F(ActionTest, ARepeatThatAFrameOvershootsManyTimesFinishesAtOnce)
{
    // 4000000000u is beyond int but fits in unsigned int. A 1e9 s frame covers every pass at once,
    // so the repeat is gone after that single update.
    target->runAction(CCRepeat::create(CCFadeTo::create(0.001f, 0), 4000000000u));
    frame();
    frame(1e9f);
    EXPECT_EQ(target->numberOfRunningActions(), 0u);
    EXPECT_EQ(target->getOpacity(), 0);
}

TEST_F(ActionTest, AnimateShowsEachFrameOnceAndStoppingKeepsTheLastShown)
{
    CCAnimate* animate = CCAnimate::create(animationOf(3, 0.25f));
    target->runAction(CCRepeat::create(animate, 1));
    frame();
    frame();
    EXPECT_EQ(shownFrameXs(), (std::vector<float>{0, 1}));
    target->stopAllActions();
    frame();
    EXPECT_EQ(shownFrameXs(), (std::vector<float>{0, 1})) << "no frame is shown or restored by the stop";
    // The same animate, stopped after frame 1, starts again from frame 0 under RepeatForever: the
    // four frames show 0, 1, 2 and 0.
    target->runAction(CCRepeatForever::create(animate));
    for (int i = 0; i < 4; ++i) {
        frame();
    }
    EXPECT_EQ(shownFrameXs(), (std::vector<float>{0, 1, 0, 1, 2, 0}));
}

TEST_F(ActionTest, AnimateOnANodeThatCannotShowFramesDoesNothing)
{
    CCNode* plain = CCNode::create();
    plain->onEnter();
    // A plain CCNode is not CCFrameDisplaying, so the animate shows nothing and is gone after two
    // frames.
    plain->runAction(CCAnimate::create(animationOf(2, 0.1f)));
    frame();
    frame();
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
    plain->onExit();
    EXPECT_EQ(CCAnimate::create(nullptr), nullptr);
    EXPECT_EQ(CCRepeat::create(nullptr, 1), nullptr);
}

TEST_F(ActionTest, PausingThroughTheManagerKeepsProgress)
{
    target->runAction(CCFadeTo::create(1.0f, 0));
    frame();
    frame();
    CCActionManager* manager = CCDirector::sharedDirector()->getActionManager();
    manager->pauseTarget(target);
    frame();
    // Two frames applied 0.25 s: 255 × 0.75 = 191.25 gives 191. The paused frame adds nothing.
    EXPECT_EQ(target->getOpacity(), 191);
    manager->resumeTarget(target);
    // Resumed, the fade continues from 0.25 s: 127 (127.5), 63 (63.75) and 0.
    EXPECT_EQ(opacityOverFrames(3), (std::vector<int>{127, 63, 0}));
}

TEST_F(ActionTest, ActionsOnANodeOutsideTheTreeWaitUntilItEnters)
{
    CCNodeRGBA* waiting = CCNodeRGBA::create();
    waiting->runAction(CCFadeTo::create(0.5f, 0));
    frame();
    frame();
    // The action is queued on a node that has not entered, so two frames change nothing.
    EXPECT_EQ(waiting->getOpacity(), 255);
    waiting->onEnter();
    frame();
    frame();
    // After entering, the first frame applies no time and the second applies 0.25 of 0.5 s: 255 ×
    // 0.5 = 127.5 gives 127.
    EXPECT_EQ(waiting->getOpacity(), 127);
    waiting->onExit();
}

TEST_F(ActionTest, AnActionMovedToAnotherNodeLeavesTheFirst)
{
    CCFadeTo* fade = CCFadeTo::create(1.0f, 0);
    target->runAction(fade);
    FrameNode* other = new FrameNode();
    other->onEnter();
    // Running the same fade on a second node takes it from the target, so the target stays at 255
    // even after the other node exits and is released.
    other->runAction(fade);
    EXPECT_EQ(target->numberOfRunningActions(), 0u);
    EXPECT_EQ(other->numberOfRunningActions(), 1u);
    other->onExit();
    other->release();
    frame();
    frame();
    EXPECT_EQ(target->getOpacity(), 255);
}

// A node whose update stops every action of another node, to change the manager's
// lists in the middle of a frame.
class Stopper : public CCNode {
public:
    CCNode* victim = nullptr;
    CCAction* restart = nullptr;
    // Each update stops every action of the victim and runs restart on it again, changing the
    // manager's lists within the scheduler's frame.
    void update(float) override
    {
        victim->stopAllActions();
        victim->runAction(restart);
    }
};

TEST_F(ActionTest, StoppingAndRestartingDuringAFrameIsSafe)
{
    CCFadeTo* fade = CCFadeTo::create(1.0f, 0);
    // The extra retain, balanced by the release at the end, keeps the test holding a reference to
    // fade while the stopper removes it from the target and runs it again each frame.
    fade->retain();
    target->runAction(fade);
    Stopper* stopper = new Stopper();
    stopper->victim = target;
    stopper->restart = fade;
    stopper->onEnter();
    stopper->scheduleUpdate();
    for (int i = 0; i < 3; ++i) {
        frame();
    }
    EXPECT_EQ(target->getOpacity(), 255) << "restarted every frame, so it never advances";
    EXPECT_EQ(target->numberOfRunningActions(), 1u);
    stopper->onExit();
    stopper->release();
    fade->release();
}

} // namespace
