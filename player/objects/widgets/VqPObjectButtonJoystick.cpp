/*
 * Turns finger drags into movement for the shared input controller. A touch is claimed only when
 * it lands inside the control area. Each move then sends either the step since the last move
 * (absolute style) or the whole drag since the touch began (relative style). The end of the touch
 * sends a zero direction. Touches are heard only between onEnter and onExit.
 */
#include "objects/widgets/VqPObjectButtonJoystick.h"

#include "objects/widgets/VqTouchControl.h"

#include "catalogue/gameobjects/VqModelObjectManipulator.h"
#include "services/VqLog.h"
#include "services/VqPInputController.h"

#include "base/CCGeometry.h"
#include "dispatch/CCTouch.h"

VqPObjectButtonJoystick::VqPObjectButtonJoystick()
{
    addControlTouchDelegate(this);
}

VqPObjectButtonJoystick* VqPObjectButtonJoystick::create(std::shared_ptr<VqModelObjectManipulator> model)
{
    auto* joystick = new VqPObjectButtonJoystick();
    joystick->setModel(std::move(model));
    joystick->autorelease();
    return joystick;
}

void VqPObjectButtonJoystick::setModel(std::shared_ptr<VqModelObjectManipulator> model)
{
    VqPObjectManipulator::setModel(std::move(model));
    // Without a model the position stays as it was; the model's position is read at clock 0 and
    // key 0.
    if (this->model()) {
        setPosition(this->model()->position(0.0f, 0));
    }
}

void VqPObjectButtonJoystick::onEnter()
{
    VqPObjectManipulator::onEnter();
    addControlTouchDelegate(this);
}

void VqPObjectButtonJoystick::onExit()
{
    removeControlTouchDelegate(this);
    VqPObjectManipulator::onExit();
}

bool VqPObjectButtonJoystick::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    const CCPoint location = convertToNodeSpace(touch->getLocation());
    VqLog("location :%f %f ", location.x, location.y);
    const CCPoint scale = model() ? model()->scale(0.0f, 0) : CCPoint(1.0f, 1.0f);
    if (!inControlArea(location, scale)) {
        return false;
    }
    // Kept in view coordinates, the space the moves are read in, for the relative style.
    m_touchStart = touch->getLocationInView();
    return true;
}

CCPoint VqPObjectButtonJoystick::turnedDrag(const CCPoint& from, const CCPoint& to) const
{
    // View y grows downward, so it is negated, and the rotation's degrees become radians: from
    // (10, 10) to (20, 0) gives (10, 10), which a rotation of 90 turns to (-10, 10).
    const CCPoint drag(to.x - from.x, -(to.y - from.y));
    const float rotation = model() ? model()->rotation(0.0f, 0) : 0.0f;
    return drag.rotateByAngle(CCPoint(0.0f, 0.0f), rotation * kRadiansPerDegree);
}

void VqPObjectButtonJoystick::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    const double sensitivity = getSensitivity();
    VqPInputController* controller = VqPInputController::sharedController();
    if (isAbsolute()) {
        const CCPoint step = turnedDrag(touch->getPreviousLocationInView(), touch->getLocationInView());
        controller->joystickMoved(static_cast<float>(sensitivity * step.x * 0.1),
                                  static_cast<float>(sensitivity * step.y * 0.1));
        return;
    }
    const CCPoint drag = turnedDrag(m_touchStart, touch->getLocationInView());
    // With sensitivity 2, a drag of (50, 0) sends the direction (1, 0).
    const float factor = static_cast<float>(sensitivity) * 0.01f;
    controller->applyDirection(CCPoint(drag.x * factor, drag.y * factor));
}

void VqPObjectButtonJoystick::ccTouchEnded(CCTouch*, CCEvent*)
{
    // A zero direction, so the movement stops when the finger lifts.
    VqPInputController::sharedController()->applyDirection(CCPoint(0.0f, 0.0f));
}
