/*
 * Turns touches inside a model-scaled area into directional swipe actions. A touch that begins
 * inside records its view location and time, and each move measures the drag from there. The first
 * axis to pass 30 points fires one action through the input controller and clears the stroke, so
 * later moves of the same touch fire nothing. A move after half a second clears the stroke without
 * firing.
 */
#include "objects/widgets/VqPObjectSwipeControl.h"

#include "objects/widgets/VqObjectModelHolder.h"
#include "objects/widgets/VqTouchControl.h"

#include "catalogue/widgets/VqModelObjectControls.h"
#include "services/VqClock.h"
#include "services/VqPInputController.h"

#include "dispatch/CCTouch.h"

namespace {

constexpr std::int64_t kStrokeTicks = kVqTicksPerSecond / 2;
constexpr float kStrokeLength = 30.0f;
constexpr int kFirstSwipeAction = 12;

} // namespace

VqPObjectSwipeControl::VqPObjectSwipeControl(std::shared_ptr<VqModelObjectSwipeControl> model)
{
    setModel(std::move(model));
    addControlTouchDelegate(this);
}

VqPObjectSwipeControl* VqPObjectSwipeControl::create(std::shared_ptr<VqModelObjectSwipeControl> model)
{
    auto* control = new VqPObjectSwipeControl(std::move(model));
    control->autorelease();
    return control;
}

void VqPObjectSwipeControl::setModel(std::shared_ptr<VqModelObjectSwipeControl> model)
{
    m_model = std::move(model);
    if (m_model) {
        setPosition(m_model->position(0.0f, 0));
        setUserObject(VqObjectModelHolder::create(m_model));
    } else {
        setPosition(CCPoint(0.0f, 0.0f));
        setUserObject(nullptr);
    }
}

void VqPObjectSwipeControl::onEnter()
{
    CCNode::onEnter();
    addControlTouchDelegate(this);
}

void VqPObjectSwipeControl::onExit()
{
    removeControlTouchDelegate(this);
    CCNode::onExit();
}

bool VqPObjectSwipeControl::ccTouchBegan(CCTouch* touch, CCEvent*)
{
    // The hit test uses the model's scale at time 0 and key 0, not the animated scale.
    if (!m_model || !inControlArea(convertToNodeSpace(touch->getLocation()), m_model->scale(0.0f, 0))) {
        return false;
    }
    m_startPoint = touch->getLocationInView();
    // The time is taken only when the touch is claimed, so the half-second window counts from the
    // press.
    m_startTime = vqMonotonicTicks();
    return true;
}

void VqPObjectSwipeControl::ccTouchMoved(CCTouch* touch, CCEvent*)
{
    if (m_startPoint.x == 0.0f || m_startPoint.y == 0.0f) {
        return;
    }
    if (vqMonotonicTicks() - m_startTime >= kStrokeTicks) {
        endStroke();
        return;
    }
    const CCPoint location = touch->getLocationInView();
    const CCPoint drag(location.x - m_startPoint.x, location.y - m_startPoint.y);
    // Horizontal drags are tested first: a drag of (40, -50) fires right, not up.
    if (drag.x > kStrokeLength) {
        fireSwipe(2);
    } else if (drag.x < -kStrokeLength) {
        fireSwipe(1);
    } else if (drag.y > kStrokeLength) {
        fireSwipe(4);
    } else if (drag.y < -kStrokeLength) {
        fireSwipe(3);
    }
}

void VqPObjectSwipeControl::ccTouchEnded(CCTouch*, CCEvent*)
{
    endStroke();
}

void VqPObjectSwipeControl::fireSwipe(int direction)
{
    // The stroke is cleared before the action fires, so any further move of this touch finds no
    // stroke.
    endStroke();
    VqPInputController::sharedController()->fireAction(this, kFirstSwipeAction + direction, 0);
}

void VqPObjectSwipeControl::endStroke()
{
    m_startPoint = CCPoint(0.0f, 0.0f);
    m_startTime = 0;
}
