// How a logic gate's operation changes a value, shared by the gate, which changes
// velocities and scales at once, and the unit, which takes the gate's position and
// rotation changes in its own frame.
#pragma once

#include "screens/VqGameplayValueRanges.h"

#include <string>

// `current` changed by `modifier` under `operation` ("kAdd", "kMultiply", "kReplace");
// an unknown operation, or a result that is not finite (a unit bouncing between
// multiplying gates), keeps `current`. The result is held to `range`.
inline float vqGateOperationResult(const std::string& operation, float current, float modifier,
                                   VqGameplayRange range = kVqAnyNumber)
{
    float result = current;
    if (operation == "kAdd") {
        result = current + modifier;
    } else if (operation == "kMultiply") {
        result = current * modifier;
    } else if (operation == "kReplace") {
        result = modifier;
    }
    return vqUsableGameplayValue(result, current, range);
}
