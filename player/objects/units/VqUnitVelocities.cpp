/*
 * Reads the model's four velocity values and passes each one through vqCheckedValue against
 * kVqVelocityRange. The fallback is a zero point or 0. A label and the model's name identify where
 * a value came from.
 */
#include "objects/units/VqUnitVelocities.h"

#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "screens/VqGameplayValueRanges.h"

VqUnitVelocities vqUnitVelocities(const VqModelObjectAssetUnit& model)
{
    const VqValueSource linear{"Linear Velocity", model.name()};
    const VqValueSource angular{"Angular Velocity", model.name()};
    VqUnitVelocities usable;
    usable.linear = vqCheckedValue(model.linearVelocity(), CCPoint(), kVqVelocityRange, linear);
    usable.linearVariation = vqCheckedValue(model.linearVelocityVariation(), CCPoint(), kVqVelocityRange, linear);
    usable.angular = vqCheckedValue(model.angularVelocity(), 0.0f, kVqVelocityRange, angular);
    usable.angularVariation = vqCheckedValue(model.angularVelocityVariation(), 0.0f, kVqVelocityRange, angular);
    return usable;
}
