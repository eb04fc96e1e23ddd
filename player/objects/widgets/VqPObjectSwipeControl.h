// VqPObjectSwipeControl: an invisible area that turns one quick stroke per touch into a
// swipe action (13 left, 14 right, 15 up, 16 down). A stroke longer than half a second
// fires nothing; the finger must lift and begin again.
#pragma once

#include "nodes/CCNode.h"

#include "dispatch/CCTouchDelegate.h"

#include <cstdint>
#include <memory>

class VqModelObjectSwipeControl;

class VqPObjectSwipeControl : public CCNode, public CCTouchDelegate {
public:
    // Autoreleased.
    static VqPObjectSwipeControl* create(std::shared_ptr<VqModelObjectSwipeControl> model);

    void setModel(std::shared_ptr<VqModelObjectSwipeControl> model);
    const std::shared_ptr<VqModelObjectSwipeControl>& model() const { return m_model; }

    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;

    // 1 left, 2 right, 3 up, 4 down: ends the stroke, then fires that swipe.
    void fireSwipe(int direction);

private:
    explicit VqPObjectSwipeControl(std::shared_ptr<VqModelObjectSwipeControl> model);

    void endStroke();

    std::shared_ptr<VqModelObjectSwipeControl> m_model;
    // View location where the stroke began; (0, 0) while no stroke is in progress.
    CCPoint m_startPoint;
    // Monotonic ticks when the stroke began; 0 when none.
    std::int64_t m_startTime = 0;
};
