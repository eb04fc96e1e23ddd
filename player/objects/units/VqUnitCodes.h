// The numbers a unit makes of its model's "k" strings, and the fixed values its files
// share. Strings are compared exactly; an unknown one gives 0.
#pragma once

#include "catalogue/media/VqPhysicsScale.h"
#include "services/VqRandom.h"

#include "base/CCGeometry.h"

#include <string>

namespace unit_codes {

inline const std::string kMovementLinear = "kMovementLinear";
inline const std::string kMovementPhysics = "kMovementPhysics";
inline const std::string kCharacterCollisionKey = "kCharacterCollision";

enum UnitObjectType : int { kPlatformObject = 1, kEnemyObject = 2, kDecorationObject = 3 };
enum WakeUpMode : int { kNoWakeup = 0, kTimeBasedWakeup = 1, kCollisionBasedWakeup = 2 };

// Where a unit wakes without a wake-up distance of its own, in points ahead.
inline constexpr float kFarWakeUpDistance = 3000.0f;
// State-0 values at time 0: the placed model's own.
inline constexpr float kPlacementTime = 0.0f;

// A UnitObjectType; 0 for any other.
int objectTypeCode(const std::string& type);
// 0 to 3 in the order "kDestroyNo", "kDestroyCollision", "kDestroyEnemyCollision",
// "kDestroyAllCollision".
int destroyTypeCode(const std::string& type);
int wakeUpModeCode(const std::string& mode);
int sleepModeCode(const std::string& mode);

// Spread evenly over [-spread, spread]: one draw of the random helper.
inline float variation(float spread)
{
    return (2.0f * static_cast<float>(vqRandom()) / kVqRandomMax - 1.0f) * spread;
}

} // namespace unit_codes
