/*
 * Rules that take plain values or a section and keep no state of their own, apart from the small
 * counters of VqCatchUpProgress; the field's step feeds them its speed, distances and positions.
 */
#include "screens/field/VqSectionStreamingRules.h"

#include "catalogue/screens/VqModelLevelSection.h"

#include <cmath>

namespace {
constexpr float kMagnetReach = 400.0f;
}

float vqNextGameSpeed(float speed, float deathSlowdown, float increase, float minimum, float maximum)
{
    if (deathSlowdown > 0.0f) {
        const float slower = speed - deathSlowdown;
        // The slowdown can overshoot: speed 3 with slowdown 5 gives 0, not -2.
        return slower < 0.0f ? 0.0f : slower;
    }
    float next = speed + increase;
    if (next < minimum) {
        next = minimum;
    }
    // Checked after the minimum: with minimum 10 and maximum 8, speed 5 plus 1 becomes 6, then 10,
    // then 8.
    if (next > maximum) {
        next = maximum;
    }
    return next;
}

bool vqIsSectionCandidate(const VqModelLevelSection& section, float distance, bool respectCooldowns)
{
    if (section.initSection() || section.isMuted()) {
        return false;
    }
    const bool started = distance >= section.startDistance();
    const float end = section.endDistance();
    // The end is exclusive: a section that starts at 100 and ends at 200 fits at 150 but not at
    // 200; with end -1 it fits from 100 onwards.
    const bool fits = section.solo() || (started && (end > distance || end < 0.0f));
    return fits && !(respectCooldowns && section.cooldownCounter > 0);
}

float vqUsableSectionWidth(const VqModelLevelSection& section)
{
    const float width = section.width();
    // NaN fails isfinite, so a NaN, infinite, zero or negative width all give 0.
    return std::isfinite(width) && width > 0.0f ? width : 0.0f;
}

CCPoint vqMagnetPull(const CCPoint& position, const CCPoint& centre)
{
    const float reach = ccpDistance(position, centre);
    // Written as a negated comparison so a NaN distance leaves the power-up where it is; at
    // exactly 400 there is no pull either.
    if (!(reach < kMagnetReach)) {
        return position;
    }
    // At 200 of 400 points the share is 1 - 0.5³ = 0.875, so the power-up lands 175 points from
    // the centre; the closer it starts, the smaller the share.
    const float share = static_cast<float>(1.0 - std::pow(1.0 - reach / kMagnetReach, 3.0));
    return ccpLerp(centre, position, share);
}

bool VqCatchUpProgress::gains(float distanceLeft)
{
    ++m_frames;
    if (distanceLeft < m_lowest) {
        m_lowest = distanceLeft;
        m_framesSinceLow = 0;
    } else {
        ++m_framesSinceLow;
    }
    // A distance equal to the lowest counts as no gain; the catch-up stops at frame 600, or at the
    // 30th frame in a row without a new low.
    return m_frames < kMaxFrames && m_framesSinceLow < kStalledFrames;
}
