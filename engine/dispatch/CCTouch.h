// CCTouch: one finger (here: the left mouse button) with its current and previous
// place. The view keeps places in view coordinates (design points, origin top left,
// y down); getLocation gives GL coordinates (origin bottom left, y up).
#pragma once

#include "base/CCGeometry.h"
#include "base/CCObject.h"

class CCTouch : public CCObject {
public:
    int getID() const { return m_id; }
    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    // GL location minus previous GL location.
    CCPoint getDelta() const;

    // Sets the new place; the old one becomes the previous place (on the first call,
    // both are the new place).
    void setTouchInfo(int id, float x, float y);

private:
    int m_id = 0;
    bool m_placed = false;
    CCPoint m_point;
    CCPoint m_prevPoint;
};
