// The one scale between the editor's points and the physics world's metres: bodies,
// fixtures, rays and joints must all agree on it.
#pragma once

inline constexpr float kMetresPerPoint = 0.05f;
inline constexpr float kPointsPerMetre = 20.0f;
