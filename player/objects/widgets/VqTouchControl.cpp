/*
 * Registers controls as targeted touch delegates at priority 0 with the director's dispatcher, and
 * tests points against a rectangle centred on the node.
 */
#include "objects/widgets/VqTouchControl.h"

#include "director/CCDirector.h"
#include "dispatch/CCTouchDispatcher.h"

namespace {

constexpr float kControlSide = 100.0f;

CCTouchDispatcher* touchDispatcher()
{
    const CCDirector* director = CCDirector::existingDirector();
    // Without a director, both add and remove do nothing.
    return director != nullptr ? director->getTouchDispatcher() : nullptr;
}

} // namespace

// A second add only updates the priority.
void addControlTouchDelegate(CCTouchDelegate* delegate, bool swallowsTouches)
{
    if (CCTouchDispatcher* dispatcher = touchDispatcher()) {
        dispatcher->addTargetedDelegate(delegate, 0, swallowsTouches);
    }
}

void removeControlTouchDelegate(CCTouchDelegate* delegate)
{
    if (CCTouchDispatcher* dispatcher = touchDispatcher()) {
        dispatcher->removeDelegate(delegate);
    }
}

bool inControlArea(const CCPoint& nodePoint, const CCPoint& scale)
{
    const float width = kControlSide * scale.x;
    const float height = kControlSide * scale.y;
    // With scale (1, 1) the area spans -50 to 50 on each axis, so (60, 0) misses; scale (2, 0.5)
    // gives 200 by 50.
    const CCRect area(-width / 2.0f, -height / 2.0f, width, height);
    return area.containsPoint(nodePoint);
}
