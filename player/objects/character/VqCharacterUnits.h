// The fixed numbers the character's files share: the physics scale and the engine's angle
// units, the direct-movement spring, and the owner values its sounds carry.
#pragma once

#include "catalogue/media/VqPhysicsScale.h"

#include "base/CCGeometry.h"

#include <cstdint>

namespace character_units {

// The spring pulls hard enough to carry the character anywhere at once.
inline constexpr float kSpringMaxForce = 10000.0f;
inline constexpr float kSpringFrequencyHz = 10.0f;
inline constexpr float kSpringDampingRatio = 1.0f;

// Sounds only carry their owner for the class-wide pause, resume and stop.
inline const void* const kCharacterSoundOwner = reinterpret_cast<const void*>(std::uintptr_t{1});
inline const void* const kDefeatedSoundOwner = reinterpret_cast<const void*>(std::uintptr_t{2});

// Idle state at time 0: the placed model's own values.
inline constexpr float kPlacementTime = 0.0f;

} // namespace character_units
