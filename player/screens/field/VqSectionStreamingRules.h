// The rules of the game field's physics step that need no field: the next game speed,
// which level sections may be chosen at a distance, how much ground a section adds, the
// magnet's pull, and when a reset's catch-up gives up. Distances in points along the
// gameplay direction.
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

// Whether a reset's catch-up frames still gain on the distance left to stream. A frame
// streams one section at most, so a camera that runs ahead faster (a game speed above the
// sections' widths, a jump to a target far away) is never caught up, and sections that
// gain a hair a frame would take millions of frames: each frame adds a section to build.
class VqCatchUpProgress {
public:
    // Frames in a row without a new low of the distance left before the catch-up gives up.
    static constexpr int kStalledFrames = 30;
    // Frames in all: the opening stretch takes a handful in a game made to be played.
    static constexpr int kMaxFrames = 600;

    explicit VqCatchUpProgress(float distanceLeft) : m_lowest(distanceLeft) {}
    // Counts a frame that left `distanceLeft` to stream; false once the catch-up should
    // stop.
    bool gains(float distanceLeft);

private:
    float m_lowest;
    int m_frames = 0;
    int m_framesSinceLow = 0;
};
