// VqPObjectButtonJoystick: an invisible on-screen stick. While a finger drags inside it,
// it streams a movement vector to the input controller: the drag since the touch began
// (relative style) or each step of the drag (absolute style), turned by the model's
// "Rotation" and scaled by its "Sensitivity".
#pragma once

#include "objects/widgets/VqPObjectManipulator.h"

#include "dispatch/CCTouchDelegate.h"

class VqPObjectButtonJoystick : public VqPObjectManipulator, public CCTouchDelegate {
public:
    // Autoreleased.
    static VqPObjectButtonJoystick* create(std::shared_ptr<VqModelObjectManipulator> model);

    void setModel(std::shared_ptr<VqModelObjectManipulator> model) override;

    void onEnter() override;
    void onExit() override;

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;

private:
    VqPObjectButtonJoystick();

    // The drag in view points with y pointing up, turned by the model's rotation.
    CCPoint turnedDrag(const CCPoint& from, const CCPoint& to) const;

    CCPoint m_touchStart;
};
