/*
 * Holds the pad-to-player table and the two lookups over it: playerGamepadIndex finds the row of
 * one control by a linear search, and dpadChanges compares two hat states bit by bit against the
 * table's D-pad rows to list the player's button releases and presses.
 */
#include "desktop/VqGamepadMap.h"

#include <ois/OISJoyStick.h>

#include <algorithm>

const std::array<VqGamepadMapping, 8> gamepadMap{{
    {VqGamepadControl::Button, 0, 0},                      // south face button: jump
    {VqGamepadControl::Button, 1, 1},                      // east face button: shoot
    {VqGamepadControl::Axis, 0, 1},                        // left stick, horizontal
    {VqGamepadControl::Axis, 1, 0},                        // left stick, vertical
    {VqGamepadControl::DpadDirection, OIS::Pov::North, 12},
    {VqGamepadControl::DpadDirection, OIS::Pov::East, 13},
    {VqGamepadControl::DpadDirection, OIS::Pov::South, 14},
    {VqGamepadControl::DpadDirection, OIS::Pov::West, 15},
}};

std::optional<int> playerGamepadIndex(VqGamepadControl control, int deviceIndex)
{
    const auto found = std::find_if(gamepadMap.begin(), gamepadMap.end(), [&](const VqGamepadMapping& mapping) {
        return mapping.control == control && mapping.deviceIndex == deviceIndex;
    });
    if (found == gamepadMap.end()) {
        return std::nullopt;
    }
    return found->playerIndex;
}

namespace {

// Adds one change for each D-pad row whose bit is clear in `from` and set in `to`; a bit that no
// row names adds nothing.
void appendDirectionChanges(std::vector<VqDpadChange>& changes, int from, int to, bool pressed)
{
    for (const VqGamepadMapping& mapping : gamepadMap) {
        const int bit = mapping.deviceIndex;
        if (mapping.control == VqGamepadControl::DpadDirection && (from & bit) == 0 && (to & bit) != 0) {
            changes.push_back({mapping.playerIndex, pressed});
        }
    }
}

} // namespace

// Example: going from North to North plus East, the release pass finds no bit that left and the
// press pass presses 13 alone; going back to East alone then releases 12 and presses nothing.
std::vector<VqDpadChange> dpadChanges(int before, int after)
{
    std::vector<VqDpadChange> changes;
    // Releases first, so the player never holds a direction the hat has left.
    appendDirectionChanges(changes, after, before, false);
    appendDirectionChanges(changes, before, after, true);
    return changes;
}
