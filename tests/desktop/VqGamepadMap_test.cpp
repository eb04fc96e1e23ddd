/*
 * Checks the two free functions of the gamepad map. playerGamepadIndex turns a device's button,
 * axis or hat direction into the player's gamepad index, or into nothing when the control is
 * dropped. dpadChanges turns a hat's move from one position to another into an ordered list of
 * D-pad presses and releases. Each test walks a table of cases and names the failing case in its
 * message.
 */
#include "desktop/VqGamepadMap.h"

#include <ois/OISJoyStick.h>

#include <gtest/gtest.h>

namespace {

struct ControlCase {
    VqGamepadControl control;
    int deviceIndex;
    std::optional<int> playerIndex;
};

TEST(VqGamepadMapTest, MapsWhatThePlayerUsesAndDropsTheRest)
{
    // Only buttons 0 and 1 and axes 0 and 1 map, and the axes are swapped: axis 0 gives 1 and axis
    // 1 gives 0. The four cardinal hat directions take indices 12 to 15, so a diagonal passed
    // alone maps to nothing. A device button 12 or -1 is dropped as well.
    const ControlCase cases[] = {
        {VqGamepadControl::Button, 0, 0},
        {VqGamepadControl::Button, 1, 1},
        {VqGamepadControl::Button, 2, std::nullopt},
        {VqGamepadControl::Button, 12, std::nullopt}, // a pad's own button 12 is no D-pad
        {VqGamepadControl::Button, -1, std::nullopt},
        {VqGamepadControl::Axis, 0, 1},
        {VqGamepadControl::Axis, 1, 0},
        {VqGamepadControl::Axis, 2, std::nullopt},
        {VqGamepadControl::DpadDirection, OIS::Pov::North, 12},
        {VqGamepadControl::DpadDirection, OIS::Pov::East, 13},
        {VqGamepadControl::DpadDirection, OIS::Pov::South, 14},
        {VqGamepadControl::DpadDirection, OIS::Pov::West, 15},
        {VqGamepadControl::DpadDirection, OIS::Pov::NorthEast, std::nullopt},
    };
    for (const ControlCase& controlCase : cases) {
        EXPECT_EQ(playerGamepadIndex(controlCase.control, controlCase.deviceIndex), controlCase.playerIndex)
            << "control " << static_cast<int>(controlCase.control) << " index " << controlCase.deviceIndex;
    }
}

struct HatCase {
    int before;
    int after;
    std::vector<VqDpadChange> changes;
};

TEST(VqGamepadMapTest, HatMovesReleaseLeftDirectionsBeforePressingNewOnes)
{
    using OIS::Pov;
    // A diagonal holds two indices at once, so SouthWest holds 14 and 15. The NorthEast-to-South
    // row fixes the order: both directions being left, 12 and 13, are released before 14 is
    // pressed. Staying in the same position gives an empty list.
    const HatCase cases[] = {
        {Pov::Centered, Pov::North, {{12, true}}},
        {Pov::North, Pov::North, {}},
        {Pov::North, Pov::NorthEast, {{13, true}}},
        {Pov::NorthEast, Pov::South, {{12, false}, {13, false}, {14, true}}},
        {Pov::Centered, Pov::SouthWest, {{14, true}, {15, true}}},
        {Pov::SouthWest, Pov::Centered, {{14, false}, {15, false}}},
        {Pov::West, Pov::East, {{15, false}, {13, true}}},
    };
    for (const HatCase& hatCase : cases) {
        const auto changes = dpadChanges(hatCase.before, hatCase.after);
        EXPECT_TRUE(changes == hatCase.changes) << "from " << hatCase.before << " to " << hatCase.after;
    }
}

} // namespace
