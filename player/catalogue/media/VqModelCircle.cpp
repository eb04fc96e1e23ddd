/*
 * Keeps a circle's outline as a centre and one rim point by overriding the polygon's point edits.
 * Additions stop at two points, an insert fills an empty circle with a default pair, a removal
 * clears both, and moving the centre drags the rim along.
 */
#include "catalogue/media/VqModelCircle.h"

void VqModelCircle::addPoint(const CCPoint& point, bool silent)
{
    if (m_points.size() < 2) {
        VqModelPolygon::addPoint(point, silent);
    }
}

void VqModelCircle::insertPoint(unsigned, const CCPoint&, bool silent)
{
    if (!m_points.empty()) {
        return;
    }
    m_points = {CCPoint(0.0f, 0.0f), CCPoint(kDefaultRadius, 0.0f)};
    notifyUnlessSilent(silent);
}

void VqModelCircle::removePoint(unsigned, bool silent)
{
    if (m_points.empty()) {
        return;
    }
    m_points.clear();
    notifyUnlessSilent(silent);
}

void VqModelCircle::setPoint(unsigned index, const CCPoint& point, bool silent)
{
    if (index == 0 && m_points.size() > 1) {
        // Keeps the radius: with centre (10, 0) and rim (40, 0), moving the centre to (15, 5) puts
        // the rim at (45, 5).
        m_points[1] = m_points[1] + (point - m_points[0]);
    }
    VqModelPolygon::setPoint(index, point, silent);
}

void VqModelCircle::setBox(const CCSize& size, const CCPoint& origin, bool silent)
{
    const bool sized = size.width > 0.0f || size.height > 0.0f;
    // Example: a 60 by 40 box gives (60 + 40) / 5 = 20; a 0 by 0 size takes kDefaultRadius.
    const float radius = sized ? (size.width + size.height) / 5.0f : kDefaultRadius;
    addPoint(CCPoint(-origin.x, -origin.y), true);
    addPoint(CCPoint(radius - origin.x, -origin.y), true);
    notifyUnlessSilent(silent);
}

float VqModelCircle::radius() const
{
    return m_points.size() < 2 ? 0.0f : m_points[0].getDistance(m_points[1]);
}
