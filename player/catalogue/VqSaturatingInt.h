// saturatingInt: the one conversion of a model file's float into an int. Converting a
// NaN or a value outside int's range is undefined behaviour in C++ (x86 gives INT_MIN,
// so "Lives" 3e9 would end the game at once); here NaN gives 0 and out-of-range values
// stick to INT_MIN or INT_MAX. Otherwise it truncates toward zero like a plain cast.
#pragma once

#include <climits>

constexpr int saturatingInt(double value)
{
    // NaN is the one value unequal to itself.
    if (value != value) {
        return 0;
    }
    // Both bounds are exact in a double, so the comparisons are exact too.
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
