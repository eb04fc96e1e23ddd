/*
 * Box2D callbacks for the light that keep only fixtures whose physics owner casts a shadow.
 */
#include "objects/effects/VqLightFixtureCallbacks.h"

#include "objects/base/VqPObject.h"
#include "objects/base/VqPhysicsUserData.h"

namespace {

bool castsShadow(b2Fixture* fixture)
{
    VqPObject* owner = physicsOwner(fixture);
    return owner != nullptr && owner->castsShadow();
}

} // namespace

bool VqLightFixturesQueryCallback::ReportFixture(b2Fixture* fixture)
{
    // Past kMaxFixtures, fixtures are skipped, but returning true still lets the query visit them
    // all.
    if (m_fixtures.size() < kMaxFixtures && castsShadow(fixture)) {
        m_fixtures.push_back(fixture);
    }
    return true;
}

float VqLightFixturesRaycastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&,
                                                    float fraction)
{
    if (fixture->IsSensor() || !castsShadow(fixture)) {
        // Returning -1 makes Box2D ignore this fixture. Returning the fraction clips the ray here,
        // so later reports can only be nearer.
        return -1.0f;
    }
    m_hit = true;
    m_point = point;
    return fraction;
}
