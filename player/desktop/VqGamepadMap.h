// VqGamepadMap: the one table from the first joystick's controls, as OIS numbers them on
// Linux (evdev), to the gamepad numbering of the player's input controller.
//
// Evdev lists a pad's face buttons first (south, then east), its left stick as the first
// two axes (horizontal, then vertical, down positive) and its D-pad as the first POV
// hat. The player expects button 0 jump, 1 shoot, 12 to 15 the D-pad up, right, down and
// left, axis 0 the stick's vertical and axis 1 its horizontal. Controls the table lacks
// do not reach the player, so a pad's thirteenth button can never pass for the D-pad.
#pragma once

#include <array>
#include <optional>
#include <vector>

enum class VqGamepadControl {
    Button,
    Axis,
    DpadDirection, // one direction bit of the first hat (OIS::Pov::North, ...)
};

struct VqGamepadMapping {
    VqGamepadControl control;
    int deviceIndex;  // OIS button or axis number, or a direction bit
    int playerIndex;  // the player's axis for an axis, its button otherwise
};

extern const std::array<VqGamepadMapping, 8> gamepadMap;

// The player's number for one control of the pad, or nothing when the table lacks it.
std::optional<int> playerGamepadIndex(VqGamepadControl control, int deviceIndex);

struct VqDpadChange {
    int button;
    bool pressed;

    bool operator==(const VqDpadChange&) const = default;
};

// The player's D-pad buttons to release, then to press, when the first hat moves from
// direction `before` to `after` (OIS::Pov values; a diagonal holds two buttons).
std::vector<VqDpadChange> dpadChanges(int before, int after);
