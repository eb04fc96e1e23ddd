// Sums and narrowings that stop at the ends of a type's finite range, for the score
// store: its texts cannot carry inf, and a 32-bit integer must not wrap. An infinite
// input is held like any other; NaN is not.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

// `value` held to T's finite range, then converted to T.
template <typename T, typename Wide>
T heldToRange(Wide value)
{
    return static_cast<T>(std::clamp<Wide>(value, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
}

// a + b held to T's finite range. The sum is taken in a wider type: exact for 32-bit
// integers, and for floats a double rounded once more gives the float sum itself.
template <typename T>
T saturatingSum(T a, T b)
{
    using Wide = std::conditional_t<std::is_floating_point_v<T>, double, std::int64_t>;
    return heldToRange<T>(static_cast<Wide>(a) + static_cast<Wide>(b));
}
