/*
 * Stores an editor outline as a point list plus a one-way collision vector. It saves and loads
 * both through the message pack and the dictionary format, and edits points with optional change
 * notification. For physics, makeShape scales the points into metres with y negated, then picks
 * the shape by the model's exact class. A polygon is checked and built from its first 8 points, a
 * circle from its centre and radius, and any other class gets a fixed box. fixtureDef hands that
 * shape to the caller, and createShapedFixture consumes it.
 */
#include "catalogue/media/VqModelPolygon.h"

#include "catalogue/media/VqFixtureShapeCheck.h"
#include "catalogue/media/VqModelCircle.h"
#include "model/VqMessagePack.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const VqKeyName kPoints("points");
const VqKeyName kOneWayCollisionVector("oneWayCollisionVector");

// Half the side, in metres, of the box that outlines of unknown subclasses make.
constexpr float kFallbackBoxHalfExtent = 1.6f;

CCString* pointText(const CCPoint& point)
{
    // Six decimals per coordinate, e.g. {12.500000,-3.000000}; the string is autoreleased.
    return CCString::createWithFormat("{%f,%f}", point.x, point.y);
}

} // namespace

void VqModelPolygon::collectKeys() const
{
    VqModel::collectKeys();
    VqMessagePack::collectKey(kPoints);
    VqMessagePack::collectKey(kOneWayCollisionVector);
}

void VqModelPolygon::pack(VqMessagePack& map) const
{
    VqModel::pack(map);
    map.set(kPoints, m_points);
    map.set(kOneWayCollisionVector, m_oneWayCollisionVector);
}

void VqModelPolygon::unpack(const VqMessagePack& map)
{
    VqModel::unpack(map);
    map.read(kPoints, m_points);
    map.read(kOneWayCollisionVector, m_oneWayCollisionVector);
    // Anything past 8 points is dropped here; initWithDictionary has no such cap of its own.
    if (m_points.size() > kMaxStoredPoints) {
        m_points.resize(kMaxStoredPoints);
    }
}

void VqModelPolygon::initWithDictionary(CCDictionary* dictionary)
{
    VqModel::initWithDictionary(dictionary);
    if (!dictionary) {
        return;
    }
    if (auto* points = dynamic_cast<CCArray*>(dictionary->objectForKey(kPoints))) {
        for (CCObject* entry : *points) {
            if (auto* text = dynamic_cast<CCString*>(entry)) {
                // addPoint is virtual, so a circle keeps only the first two entries; entries that
                // are not strings are skipped.
                addPoint(CCPointFromString(text->getString()), true);
            }
        }
    }
    if (auto* text = dynamic_cast<CCString*>(dictionary->objectForKey(kOneWayCollisionVector))) {
        m_oneWayCollisionVector = CCPointFromString(text->getString());
    }
}

CCDictionary* VqModelPolygon::dictionary() const
{
    CCDictionary* dictionary = VqModel::dictionary();
    CCArray* points = CCArray::createWithCapacity(static_cast<unsigned>(m_points.size()));
    for (const CCPoint& point : m_points) {
        points->addObject(pointText(point));
    }
    dictionary->setObject(points, kPoints);
    // Written even when it is (0, 0), so a two-way outline still carries the key.
    dictionary->setObject(pointText(m_oneWayCollisionVector), kOneWayCollisionVector);
    return dictionary;
}

void VqModelPolygon::addPoint(const CCPoint& point, bool silent)
{
    m_points.push_back(point);
    notifyUnlessSilent(silent);
}

void VqModelPolygon::insertPoint(unsigned index, const CCPoint& point, bool silent)
{
    if (index == m_points.size()) {
        m_points.push_back(point);
    } else if (index < m_points.size()) {
        m_points.insert(m_points.begin() + index, point);
        notifyUnlessSilent(silent);
    }
}

void VqModelPolygon::removePoint(unsigned index, bool silent)
{
    if (index < m_points.size()) {
        m_points.erase(m_points.begin() + index);
        notifyUnlessSilent(silent);
    }
}

void VqModelPolygon::setPoint(unsigned index, const CCPoint& point, bool silent)
{
    if (index < m_points.size()) {
        m_points[index] = point;
        notifyUnlessSilent(silent);
    }
}

bool VqModelPolygon::isConvex() const
{
    const std::size_t count = m_points.size();
    if (count < 3) {
        return false;
    }
    // The turn at each corner, truncated to an integer; every turn must go the way of
    // the first (a first turn of 0 accepts anything).
    const auto turn = [&](std::size_t i) {
        const CCPoint& a = m_points[i];
        const CCPoint& c = m_points[(i + 2) % count];
        const CCPoint d = m_points[(i + 1) % count] - a;
        // The negated cross product of edge a->b with a->c. For the square (0,0), (10,0), (10,10),
        // (0,10), each corner gives -100; truncation turns any turn under 1 in size into 0.
        const float t = d.y * c.x - d.x * c.y + d.x * a.y - d.y * a.x;
        return std::isfinite(t) ? std::trunc(t) : 0.0f;
    };
    const float reference = turn(0);
    for (std::size_t i = 1; i < count; ++i) {
        const float t = turn(i);
        // A later turn of 0, from collinear points or truncation, fails against a non-zero
        // reference; a non-finite turn also counts as 0.
        if ((reference < 0.0f && t >= 0.0f) || (reference > 0.0f && t <= 0.0f)) {
            return false;
        }
    }
    return true;
}

void VqModelPolygon::setBox(const CCSize& size, const CCPoint& origin, bool silent)
{
    // Either side not positive gives the default box. E.g. size (100, 50) at origin (10, 0) gives
    // corners (-60, -25), (40, -25), (40, 25), (-60, 25).
    const CCSize box = size.width <= 0.0f || size.height <= 0.0f ? kDefaultBoxSize : size;
    const float halfWidth = box.width / 2.0f;
    const float halfHeight = box.height / 2.0f;
    const CCPoint corners[] = {{-halfWidth, -halfHeight}, {halfWidth, -halfHeight}, {halfWidth, halfHeight},
                               {-halfWidth, halfHeight}};
    for (const CCPoint& corner : corners) {
        // Each corner goes silently through the virtual addPoint, so one notification follows for
        // the whole box.
        addPoint(corner - origin, true);
    }
    notifyUnlessSilent(silent);
}

CCPoint VqModelPolygon::pointAt(std::size_t index) const
{
    return index < m_points.size() ? m_points[index] : CCPoint();
}

std::size_t VqModelPolygon::scaledPoints(b2Vec2* buffer, std::size_t maximum, float factorX, float factorY) const
{
    const std::size_t count = std::min(maximum, m_points.size());
    for (std::size_t i = 0; i < count; ++i) {
        buffer[i].Set(m_points[i].x * factorX, m_points[i].y * factorY);
    }
    return count;
}

bool VqModelPolygon::hasCloseVertices(const b2Vec2* points, std::size_t count)
{
    const std::size_t examined = std::min<std::size_t>(count, kMaxFixturePolygonPoints);
    for (std::size_t i = 1; i < examined; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // Every pair among the examined points is compared, not just neighbours, so two
            // distant indices at one spot also count.
            if (b2DistanceSquared(points[i], points[j]) < kCloseVertexDistanceSquared) {
                return true;
            }
        }
    }
    return false;
}

bool VqModelPolygon::isValidFixtureShape(float scaleX, float scaleY) const
{
    // Builds the shape only to test it; the unique_ptr deletes it at once.
    return std::unique_ptr<b2Shape>(makeShape(scaleX, scaleY)) != nullptr;
}

b2FixtureDef VqModelPolygon::fixtureDef(float scaleX, float scaleY) const
{
    b2FixtureDef definition;
    definition.friction = 0.2f;
    definition.restitution = 0.0f;
    definition.density = 0.0f;
    definition.shape = makeShape(scaleX, scaleY);
    return definition;
}

VqModelPolygon::Outline VqModelPolygon::outline() const
{
    // Compares exact type hashes, so any class deriving from either of these two gets the box.
    if (typeHash() == typeHashOf<VqModelPolygon>()) {
        return Outline::polygon;
    }
    return typeHash() == typeHashOf<VqModelCircle>() ? Outline::circle : Outline::box;
}

b2Shape* VqModelPolygon::makeShape(float scaleX, float scaleY) const
{
    b2Vec2 buffer[kMaxScaledPoints];
    // The y factor is negated because editor y runs opposite to the physics world's: at scale (1,
    // 1), a point (x, y) becomes (x, -y) times kMetresPerPoint.
    const std::size_t count = scaledPoints(buffer, kMaxScaledPoints, scaleX * kMetresPerPoint, scaleY * -kMetresPerPoint);
    if (count == 0) {
        return nullptr;
    }
    switch (outline()) {
    case Outline::polygon: {
        // Box2D takes at most 8 points; the rest of a longer outline is not used.
        const int used = static_cast<int>(std::min<std::size_t>(count, kMaxFixturePolygonPoints));
        // The close-vertex test reads at most the first 8 points, the same ones passed to Set; the
        // soundness check uses `used`.
        if (hasCloseVertices(buffer, count) || !isSoundPolygon(buffer, used)) {
            return nullptr;
        }
        auto* polygon = new b2PolygonShape();
        polygon->Set(buffer, used);
        return polygon;
    }
    case Outline::circle: {
        // Only the size of the x scale sets the radius; the centre in buffer[0] already carries
        // both scales and the y flip.
        const float radius = static_cast<const VqModelCircle&>(*this).radius() * kMetresPerPoint * std::fabs(scaleX);
        if (!isSoundCircle(buffer[0], radius)) {
            return nullptr;
        }
        auto* circle = new b2CircleShape();
        circle->m_p = buffer[0];
        circle->m_radius = radius;
        return circle;
    }
    case Outline::box: {
        auto* box = new b2PolygonShape();
        // A fixed 1.6 m half side, whatever the points and scale; reached only when at least one
        // point is held.
        box->SetAsBox(kFallbackBoxHalfExtent, kFallbackBoxHalfExtent);
        return box;
    }
    }
    return nullptr;
}

void VqModelPolygon::notifyUnlessSilent(bool silent)
{
    if (!silent) {
        notifyChanged();
    }
}

b2Fixture* createShapedFixture(b2Body* body, const b2FixtureDef& definition)
{
    // Owning the shape here deletes it on every path, a null body included; CreateFixture works
    // from its own clone.
    const std::unique_ptr<const b2Shape> shape(definition.shape);
    return body && shape ? body->CreateFixture(&definition) : nullptr;
}
