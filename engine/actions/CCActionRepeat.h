// CCRepeat and CCRepeatForever: run an inner action several times, or until stopped.
// Starting either again restarts the inner action and the count from the beginning.
#pragma once

#include "actions/CCActionInterval.h"

class CCRepeat : public CCActionInterval {
public:
    ~CCRepeat() override;

    // Null when `action` is null.
    static CCRepeat* create(CCFiniteTimeAction* action, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* action, unsigned int times);

    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float time) override;

    CCFiniteTimeAction* getInnerAction() const { return m_innerAction; }

private:
    CCFiniteTimeAction* m_innerAction = nullptr;
    unsigned int m_times = 0;
    // Passes finished since the start.
    unsigned int m_completed = 0;
};

class CCRepeatForever : public CCActionInterval {
public:
    ~CCRepeatForever() override;

    // Null when `action` is null.
    static CCRepeatForever* create(CCActionInterval* action);
    bool initWithAction(CCActionInterval* action);

    void startWithTarget(CCNode* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    CCActionInterval* getInnerAction() const { return m_innerAction; }

private:
    CCActionInterval* m_innerAction = nullptr;
};
