// VqPObjectEventObserver: an invisible object of a menu screen or of the heads-up layer
// over the game field. Each frame it tests the condition its "Event Type" names (game
// over, visits of the screen, the last section of a world, a score reaching "Limit
// Number", a timer) and, when it holds, closes the screen the player sees and follows
// the link named like the observer. "kRequestReview" asks for a store review instead.
#pragma once

#include "nodes/CCNode.h"

#include <memory>

class VqModelObjectEventObserver;
class VqPScreenUi;

class VqPObjectEventObserver : public CCNode {
public:
    // Autoreleased.
    static VqPObjectEventObserver* create(std::shared_ptr<VqModelObjectEventObserver> model);

    virtual void setModel(std::shared_ptr<VqModelObjectEventObserver> model);
    void update(float dt) override;

private:
    VqPObjectEventObserver() = default;

    // True when the event fired and the screen should jump.
    bool testEvent(VqPScreenUi& screen, float dt);
    bool testPlays(VqPScreenUi& screen) const;
    bool testReview(VqPScreenUi& screen) const;
    static bool isLastSection();
    // The one-shot events test once: true the first time only.
    bool disarm();
    void jump(VqPScreenUi& screen) const;

    std::shared_ptr<VqModelObjectEventObserver> m_model;
    bool m_armed = true;
    float m_remainingTime = 0.0f;
};
