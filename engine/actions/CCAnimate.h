// CCAnimate: plays a CCAnimation on a node by showing its frames in turn; stopping it
// leaves the frame it showed last. The target shows frames through CCFrameDisplaying,
// which sprites implement; on any other node the action does nothing.
#pragma once

#include "actions/CCActionInterval.h"
#include "base/CCArray.h"

#include <vector>

class CCAnimation;
class CCSpriteFrame;

// A node that can show a sprite frame.
class CCFrameDisplaying {
public:
    virtual ~CCFrameDisplaying() = default;
    virtual void setDisplayFrame(CCSpriteFrame* frame) = 0;
};

class CCAnimate : public CCActionInterval {
public:
    ~CCAnimate() override;

    // Null when `animation` is null. The frames are read now: frames added to the
    // animation later are not played by this action.
    static CCAnimate* create(CCAnimation* animation);
    bool initWithAnimation(CCAnimation* animation);

    void startWithTarget(CCNode* target) override;
    void update(float time) override;

    CCAnimation* getAnimation() const { return m_animation; }

private:
    // The index of the frame shown at progress `time`.
    size_t frameIndexAt(float time) const;

    CCAnimation* m_animation = nullptr;
    // Progress (0..1) at which each frame starts.
    std::vector<float> m_frameStarts;
    // The sprite frames, retained: the animation may change after this action is made.
    CCArray* m_spriteFrames = nullptr;
    CCFrameDisplaying* m_display = nullptr;
    // The frame shown last since the start; none yet when it equals the frame count.
    size_t m_shownIndex = 0;
};
