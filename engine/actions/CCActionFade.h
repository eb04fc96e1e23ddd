// CCFadeTo and CCFadeOut: change the opacity of a node that has one (a CCRGBAProtocol)
// from its opacity at the start to a target value; nodes without opacity are left alone.
#pragma once

#include "actions/CCActionInterval.h"
#include "base/ccTypes.h"

class CCRGBAProtocol;

class CCFadeTo : public CCActionInterval {
public:
    // `duration` in seconds.
    static CCFadeTo* create(float duration, GLubyte opacity);
    bool initWithDuration(float duration, GLubyte opacity);

    void startWithTarget(CCNode* target) override;
    void update(float time) override;

private:
    CCRGBAProtocol* m_faded = nullptr;
    GLubyte m_fromOpacity = 255;
    GLubyte m_toOpacity = 0;
};

// A fade to opacity 0 from the opacity the node has when the fade starts (a half-faded
// node does not flash to full opacity first).
class CCFadeOut : public CCFadeTo {
public:
    static CCFadeOut* create(float duration);
    bool initWithDuration(float duration) { return CCFadeTo::initWithDuration(duration, 0); }
};
