/*
 * Gravity components that are not finite and a non-finite time scale take the VqPhysicsDefaults
 * values. Finite values are clamped to the header's limits.
 */
#include "screens/field/VqFieldPhysicsInputs.h"

#include "catalogue/settings/VqPhysicsDefaults.h"

#include <algorithm>
#include <cmath>

namespace {

float usableGravityComponent(float value, float fallback)
{
    return std::isfinite(value) ? std::clamp(value, -kVqGravityLimit, kVqGravityLimit) : fallback;
}

} // namespace

CCPoint vqWorldGravity(const CCPoint& gravity)
{
    const CCPoint fallback = VqPhysicsDefaults{}.gravity;
    return CCPoint(usableGravityComponent(gravity.x, fallback.x), usableGravityComponent(gravity.y, fallback.y));
}

float vqStepTimeScale(float scale)
{
    // NaN and infinity fail isfinite before std::clamp sees them. Example: -3 gives 0 and 250
    // gives 100.
    return std::isfinite(scale) ? std::clamp(scale, 0.0f, kVqTimeScaleLimit) : VqPhysicsDefaults{}.simulationTimeScale;
}
