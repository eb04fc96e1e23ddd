// VqPObjectImage: a picture of a screen (or of an animation object): the sprite, or frame
// animation, of its image model, placed, turned, scaled and faded by the model's animated
// attributes at its own clock and the animation key its screen hands it. After "Autohide"
// seconds it fades out for good.
#pragma once

#include "nodes/CCNode.h"

#include <functional>
#include <memory>

class CCAction;
class CCSprite;
class VqModelObjectImage;

class VqPObjectImage : public CCNode {
public:
    // An autoreleased image; `speed` and `forever` set its frame animation.
    static VqPObjectImage* create(std::shared_ptr<VqModelObjectImage> model, float speed, bool forever);
    ~VqPObjectImage() override;

    // Back to time 0 and the first frame; a faded image stays faded.
    virtual void restart();
    // The animation of the model's attributes to play from now on.
    virtual void setAnimationKey(int key);
    void update(float dt) override;

    void pauseAnimation();
    void resumeAnimation();
    void stopAnimation();
    // Shows frame `index` of the container (wrapped into its frame count).
    void showFrame(int index);

    float opacityFactor() const { return m_opacityFactor; }
    void setOpacityFactor(float factor) { m_opacityFactor = factor; }
    bool isHidden() const { return m_hidden; }
    int animationKey() const { return m_animationKey; }
    float time() const { return m_time; }

private:
    explicit VqPObjectImage(std::shared_ptr<VqModelObjectImage> model);

    void addSprite(float speed, bool forever);
    void startFadeOut();
    void forEachSprite(const std::function<void(CCSprite&)>& action) const;

    std::shared_ptr<VqModelObjectImage> m_model;
    bool m_hidden = false;
    float m_time = 0.0f;
    // The sprite's frame animation, kept to play it again after it ended or was stopped.
    CCAction* m_animationAction = nullptr;
    int m_animationKey = 0;
    float m_opacityFactor = 1.0f;
};
