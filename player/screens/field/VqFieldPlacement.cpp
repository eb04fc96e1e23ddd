/*
 * Reduces an affine transform to a position, a rotation in degrees and per-axis scales, in two
 * ways. It then sets these on a node, replacing any value that is not finite with 0 or 1 and
 * logging once when any was replaced.
 */
#include "screens/field/VqFieldPlacement.h"

#include "services/VqLog.h"

#include "base/CCGeometry.h"
#include "nodes/CCNode.h"

#include <cmath>

namespace {


float finiteOr(float value, float fallback, bool& replaced)
{
    if (std::isfinite(value)) {
        return value;
    }
    // The flag only ever goes from false to true, so a single replacement among the five values is
    // enough to log.
    replaced = true;
    return fallback;
}

} // namespace

VqFieldPlacement exitPlacement(const CCAffineTransform& t)
{
    VqFieldPlacement placement;
    placement.position = CCPoint(t.tx, t.ty);
    // Example: d = 0 and c = 1 give atan(+inf), which is 90 degrees.
    placement.rotation = (t.d != 0.0f ? std::atan(-t.b / t.a) : std::atan(t.c / t.d)) * kDegreesPerRadian;
    placement.scale = CCPoint(std::sqrt(t.a * t.a + t.b * t.b), std::sqrt(t.c * t.c + t.d * t.d));
    return placement;
}

VqFieldPlacement transformPlacement(const CCAffineTransform& t)
{
    VqFieldPlacement placement;
    placement.position = CCPoint(t.tx, t.ty);
    // atan2 keeps the quadrant. Example: a = 0 and b = -1 give 90 degrees with no division.
    placement.rotation = std::atan2(-t.b, t.a) * kDegreesPerRadian;
    placement.scale = CCPoint(std::sqrt(t.a * t.a + t.b * t.b), std::sqrt(t.c * t.c + t.d * t.d));
    return placement;
}

void applyPlacement(CCNode& node, const VqFieldPlacement& placement)
{
    bool replaced = false;
    node.setPosition(CCPoint(finiteOr(placement.position.x, 0.0f, replaced),
                             finiteOr(placement.position.y, 0.0f, replaced)));
    node.setRotation(finiteOr(placement.rotation, 0.0f, replaced));
    node.setScaleX(finiteOr(placement.scale.x, 1.0f, replaced));
    node.setScaleY(finiteOr(placement.scale.y, 1.0f, replaced));
    if (replaced) {
        // The raw values are printed, so the log shows which ones were nan or inf.
        VqLog("[VqPScreenScene] placement not a finite number: rotation %f, scale %f %f; using 0 and 1",
              static_cast<double>(placement.rotation), static_cast<double>(placement.scale.x),
              static_cast<double>(placement.scale.y));
    }
}
