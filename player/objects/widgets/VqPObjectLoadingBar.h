// VqPObjectLoadingBar: the bar of the loading screen, 400 x 4 points centred on the node,
// filled from the left with the model controller's loading percentage. It reads the
// percentage on every visit, so it needs no notification while the load runs.
#pragma once

#include "nodes/CCNode.h"

#include <memory>

class VqModelObjectLoadingBar;

class VqPObjectLoadingBar : public CCNode {
public:
    static constexpr float kWidth = 400.0f;
    static constexpr float kHeight = 4.0f;

    static VqPObjectLoadingBar* create(std::shared_ptr<VqModelObjectLoadingBar> model);

    virtual void restart();
    virtual void setAnimationKey(int key);
    void update(float dt) override;
    // Follows the model even when nothing schedules the bar.
    void draw() override;
    // The bar goes on top of the children, in the parent's frame: rotation and scale
    // never bend it.
    void visit() override;

    int animationKey() const { return m_animationKey; }
    float time() const { return m_time; }

private:
    explicit VqPObjectLoadingBar(std::shared_ptr<VqModelObjectLoadingBar> model);

    std::shared_ptr<VqModelObjectLoadingBar> m_model;
    float m_time = 0.0f;
    int m_animationKey = 0;
};
