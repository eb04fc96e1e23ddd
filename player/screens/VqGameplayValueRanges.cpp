#include "screens/VqGameplayValueRanges.h"

#include <algorithm>
#include <cmath>

float vqUsableGameplayValue(float wanted, float fallback, VqGameplayRange range)
{
    return std::isfinite(wanted) ? std::clamp(wanted, range.low, range.high) : fallback;
}

CCPoint vqUsableGameplayValue(const CCPoint& wanted, const CCPoint& fallback, VqGameplayRange range)
{
    return CCPoint(vqUsableGameplayValue(wanted.x, fallback.x, range),
                   vqUsableGameplayValue(wanted.y, fallback.y, range));
}
