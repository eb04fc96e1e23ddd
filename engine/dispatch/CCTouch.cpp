/*
 * Stores places in view coordinates and converts them to GL through the director on each call;
 * each update shifts the current place into the previous one.
 */
#include "dispatch/CCTouch.h"

#include "director/CCDirector.h"

CCPoint CCTouch::getLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_point);
}

CCPoint CCTouch::getPreviousLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_prevPoint);
}

CCPoint CCTouch::getDelta() const
{
    return getLocation() - getPreviousLocation();
}

void CCTouch::setTouchInfo(int id, float x, float y)
{
    m_id = id;
    m_prevPoint = m_point;
    m_point = CCPoint(x, y);
    // After the first update, getDelta is zero.
    if (!m_placed) {
        m_placed = true;
        m_prevPoint = m_point;
    }
}
