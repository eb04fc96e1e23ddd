// CCActionInterval: an action that runs over a duration. Each frame adds dt to the
// elapsed time and applies the fraction done through update(t); the first frame after
// a start applies t = 0, so time before the start never counts. Subclasses implement
// update(t) and, when they read the target, startWithTarget.
#pragma once

#include "actions/CCAction.h"

class CCActionInterval : public CCFiniteTimeAction {
public:
    // A negative or non-finite duration counts as 0 (done at the first step).
    bool initWithDuration(float duration);

    void startWithTarget(CCNode* target) override;
    bool isDone() const override;
    void step(float dt) override;

    // Seconds since the start.
    float getElapsed() const { return m_elapsed; }

private:
    float m_elapsed = 0.0f;
    bool m_firstTick = true;
};
