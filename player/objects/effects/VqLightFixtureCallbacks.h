// The light's two physics queries: the shadow-casting fixtures in a box, and the
// nearest shadow-casting fixture along a ray.
#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <vector>

class VqLightFixturesQueryCallback : public b2QueryCallback {
public:
    // Beyond this many fixtures in the light's box, shadows are left out.
    static constexpr std::size_t kMaxFixtures = 80;

    bool ReportFixture(b2Fixture* fixture) override;

    const std::vector<b2Fixture*>& fixtures() const { return m_fixtures; }

private:
    std::vector<b2Fixture*> m_fixtures;
};

class VqLightFixturesRaycastCallback : public b2RayCastCallback {
public:
    // Clips the ray at every caster it meets, so the closest hit is kept in the end.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    bool hit() const { return m_hit; }
    const b2Vec2& point() const { return m_point; }

private:
    bool m_hit = false;
    b2Vec2 m_point{0.0f, 0.0f};
};
