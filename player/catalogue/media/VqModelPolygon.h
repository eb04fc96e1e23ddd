// VqModelPolygon: the physics outline of an asset or component as the editor draws it,
// in the asset's own coordinates (editor y runs opposite to the physics world's). The
// game field asks it for a Box2D fixture definition at an object's scale: 20 points per
// metre, y flipped. A circle (VqModelCircle) derives from it; any other subclass makes
// a fallback box.
//
// Also here: createShapedFixture, the one way callers turn a definition into a fixture.
#pragma once

#include "catalogue/media/VqPhysicsScale.h"
#include "model/VqModelClass.h"

#include "base/CCGeometry.h"

#include <cstddef>
#include <string>
#include <vector>

// Box2D is named here only by pointer, reference and return type, so the many models
// that hold an outline compile without it; the physics code that builds fixtures
// includes Box2D itself.
class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
struct b2Vec2;

class VqModelPolygon : public VqModelClass<VqModelPolygon, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelPolygon";
    // What fixtureDef copies at most into its point buffer.
    static constexpr int kMaxScaledPoints = 64;
    // Closer points (squared distance in metres) make an outline unusable.
    static constexpr float kCloseVertexDistanceSquared = 0.0025f;
    // A polygon keeps at most this many points from a model file.
    static constexpr std::size_t kMaxStoredPoints = 8;
    // The box setBox makes for a size that is not positive.
    static constexpr CCSize kDefaultBoxSize{120.0f, 80.0f};

    explicit VqModelPolygon(const std::string& name = "") : VqModelClass(name) {}
    VqModelPolygon(const VqModelPolygon& source) = default;

    // The base keys, then "points" and "oneWayCollisionVector".
    void collectKeys() const override;
    void pack(VqMessagePack& map) const override;
    // The base, then "points" and "oneWayCollisionVector" when present; at most 8
    // points are kept.
    void unpack(const VqMessagePack& map) override;
    // "points" as "{x,y}" texts, each added silently through addPoint.
    void initWithDictionary(CCDictionary* dictionary) override;
    CCDictionary* dictionary() const override;

    // Each edit notifies unless `silent` (or the subclass says otherwise).
    virtual void addPoint(const CCPoint& point, bool silent);
    // `index` == count appends without notifying; beyond the count nothing happens.
    virtual void insertPoint(unsigned index, const CCPoint& point, bool silent);
    virtual void removePoint(unsigned index, bool silent);
    virtual void setPoint(unsigned index, const CCPoint& point, bool silent);
    virtual bool isConvex() const;
    // Appends the corners of a box of `size` (120 by 80 when not positive) centred on
    // -origin; the points already held stay.
    virtual void setBox(const CCSize& size, const CCPoint& origin, bool silent);

    bool isEmpty() const { return m_points.empty(); }
    std::size_t pointCount() const { return m_points.size(); }
    const std::vector<CCPoint>& points() const { return m_points; }
    // (0, 0) outside the list.
    CCPoint pointAt(std::size_t index) const;
    // The direction from which a one-way platform lets bodies through; (0, 0) for a
    // two-way outline.
    CCPoint oneWayCollisionVector() const { return m_oneWayCollisionVector; }
    void setOneWayCollisionVector(const CCPoint& vector) { m_oneWayCollisionVector = vector; }

    // Copies at most `maximum` points, each times (factorX, factorY); returns how many.
    std::size_t scaledPoints(b2Vec2* buffer, std::size_t maximum, float factorX, float factorY) const;
    // True when, among the first 8 points, one lies closer than 0.05 m to an earlier one.
    static bool hasCloseVertices(const b2Vec2* points, std::size_t count);
    // Whether fixtureDef at this scale gives a shape.
    bool isValidFixtureShape(float scaleX, float scaleY) const;
    // A definition (friction 0.2, category 1, mask 0xFFFF) whose shape, when there is
    // one, is new and owned by the caller: a polygon of the first 8 points in metres, a
    // circle, or a 1.6 m box for other subclasses; no shape when the outline cannot
    // become a sound fixture. Pass it to createShapedFixture.
    b2FixtureDef fixtureDef(float scaleX, float scaleY) const;

protected:
    void notifyUnlessSilent(bool silent);

    std::vector<CCPoint> m_points;

private:
    enum class Outline { polygon, circle, box };
    Outline outline() const;
    // The shape of the outline at this scale, or null (the caller owns it).
    b2Shape* makeShape(float scaleX, float scaleY) const;

    CCPoint m_oneWayCollisionVector;
};

// Creates a fixture on `body` from `definition` when it has a shape, then deletes the
// shape (Box2D keeps its own copy); null, with nothing created, when it has none.
b2Fixture* createShapedFixture(b2Body* body, const b2FixtureDef& definition);
