// The rules of the game field's physics step that need no field: the next game speed,
// which level sections may be chosen at a distance, how much ground a section adds, and
// the magnet's pull. Distances in points along the gameplay direction.
#pragma once

#include "base/CCGeometry.h"

class VqModelLevelSection;

// The game speed after one step: down by the death slowdown (not below 0) while it is
// positive, else up by `increase` and held to [minimum, maximum] (the maximum wins when
// the two cross).
float vqNextGameSpeed(float speed, float deathSlowdown, float increase, float minimum, float maximum);
// Whether the distance choice may pick `section` at `distance`: never an "Init Section"
// or "Muted" one; a "Solo" one always; else one whose start has been reached and whose
// end (a negative end: none) has not; and with `respectCooldowns` only when it is not
// cooling down.
bool vqIsSectionCandidate(const VqModelLevelSection& section, float distance, bool respectCooldowns);
// The section's "Width" when it is a finite number above 0, else 0: such a section adds
// no ground.
float vqUsableSectionWidth(const VqModelLevelSection& section);
// Where the magnet puts a power-up at `position` this step, `centre` being the
// characters'; it pulls only within 400 points, hardest close in.
CCPoint vqMagnetPull(const CCPoint& position, const CCPoint& centre);
