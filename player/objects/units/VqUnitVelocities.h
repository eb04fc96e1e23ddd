// A unit's velocities and their variations as its model gives them, each held to the
// velocity range where it enters the game: one that is no number is 0, so the unit
// stands still on that axis rather than turn every body it touches into NaN.
#pragma once

#include "base/CCGeometry.h"

class VqModelObjectAssetUnit;

struct VqUnitVelocities {
    CCPoint linear;
    CCPoint linearVariation;
    float angular = 0.0f;
    float angularVariation = 0.0f;
};

VqUnitVelocities vqUnitVelocities(const VqModelObjectAssetUnit& model);
