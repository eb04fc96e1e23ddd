// CCAction and CCFiniteTimeAction: the base of everything a node can run. The action
// manager steps a running action once per frame until it is done. An action runs on
// one node at a time; starting it again restarts it from its beginning.
#pragma once

#include "base/CCObject.h"

class CCNode;

// Tag of an action that was given none.
constexpr int kCCActionTagInvalid = -1;

class CCAction : public CCObject {
public:
    // Called when the action starts on `target`; resets its progress.
    virtual void startWithTarget(CCNode* target);
    // Called when the action stops or finishes; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by one frame of `dt` seconds.
    virtual void step(float) {}
    // Applies progress `time` (0 at the start, 1 at the end).
    void update(float) override {}

    CCNode* getTarget() const { return m_target; }
    CCNode* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Drops the target without touching it: used when the target is being destroyed.
    void detachFromTarget();

private:
    CCNode* m_target = nullptr;
    CCNode* m_originalTarget = nullptr;
    int m_tag = kCCActionTagInvalid;
};

class CCFiniteTimeAction : public CCAction {
public:
    // Seconds.
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

private:
    float m_duration = 0.0f;
};
