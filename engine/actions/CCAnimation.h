// CCAnimation and CCAnimationFrame: a frame animation, a list of sprite frames each
// shown for a number of delay units, and the length in seconds of one unit.
#pragma once

#include "base/CCArray.h"
#include "base/CCObject.h"

class CCSpriteFrame;

class CCAnimationFrame : public CCObject {
public:
    ~CCAnimationFrame() override;

    // Null when `spriteFrame` is null.
    static CCAnimationFrame* create(CCSpriteFrame* spriteFrame, float delayUnits);
    bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits);

    CCSpriteFrame* getSpriteFrame() const { return m_spriteFrame; }
    float getDelayUnits() const { return m_delayUnits; }

private:
    CCSpriteFrame* m_spriteFrame = nullptr;
    float m_delayUnits = 1.0f;
};

class CCAnimation : public CCObject {
public:
    CCAnimation();
    ~CCAnimation() override;

    static CCAnimation* create();
    // One unit per frame; `delayPerUnit` in seconds. Null entries and objects that are
    // not sprite frames are skipped.
    static CCAnimation* createWithSpriteFrames(CCArray* spriteFrames, float delayPerUnit);
    bool init() { return true; }
    bool initWithSpriteFrames(CCArray* spriteFrames, float delayPerUnit);

    // Appends a frame of one unit; a null frame is ignored.
    void addSpriteFrame(CCSpriteFrame* spriteFrame);
    // Seconds per unit; negative or non-finite values count as 0.
    void setDelayPerUnit(float delayPerUnit);
    float getDelayPerUnit() const { return m_delayPerUnit; }
    float getTotalDelayUnits() const { return m_totalDelayUnits; }
    // Seconds: total units times the unit.
    float getDuration() const { return m_totalDelayUnits * m_delayPerUnit; }
    // The CCAnimationFrame entries, in order.
    CCArray* getFrames() const { return m_frames; }

private:
    void addFrame(CCAnimationFrame* frame);

    CCArray* m_frames;
    float m_delayPerUnit = 0.0f;
    float m_totalDelayUnits = 0.0f;
};
