#include "screens/VqGameplayValueRanges.h"

#include "services/VqLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace {

// True the first time a source is asked about; models are loaded on a worker thread.
bool firstReplacementOf(const VqValueSource& source)
{
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>> logged;
    const std::lock_guard<std::mutex> lock(mutex);
    return logged.emplace(std::string(source.attribute), std::string(source.model)).second;
}

void logReplacement(const VqValueSource& source, const char* wanted, const char* usable)
{
    if (firstReplacementOf(source)) {
        VqLog("\"%.*s\" of '%.*s' is %s; %s is used", static_cast<int>(source.attribute.size()),
              source.attribute.data(), static_cast<int>(source.model.size()), source.model.data(), wanted, usable);
    }
}

std::string numberText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string pointText(const CCPoint& point)
{
    return "(" + numberText(point.x) + ", " + numberText(point.y) + ")";
}

std::string rectText(const CCRect& rect)
{
    return "{" + pointText(rect.origin) + ", " + pointText(CCPoint(rect.size.width, rect.size.height)) + "}";
}

} // namespace

float vqUsableGameplayValue(float wanted, float fallback, VqGameplayRange range)
{
    return std::isfinite(wanted) ? std::clamp(wanted, range.low, range.high) : fallback;
}

CCPoint vqUsableGameplayValue(const CCPoint& wanted, const CCPoint& fallback, VqGameplayRange range)
{
    return CCPoint(vqUsableGameplayValue(wanted.x, fallback.x, range),
                   vqUsableGameplayValue(wanted.y, fallback.y, range));
}

float vqCheckedValue(float wanted, float fallback, VqGameplayRange range, const VqValueSource& source)
{
    const float usable = vqUsableGameplayValue(wanted, fallback, range);
    // A NaN compares unequal to its replacement too.
    if (!(usable == wanted)) {
        logReplacement(source, numberText(wanted).c_str(), numberText(usable).c_str());
    }
    return usable;
}

CCPoint vqCheckedValue(const CCPoint& wanted, const CCPoint& fallback, VqGameplayRange range,
                       const VqValueSource& source)
{
    const CCPoint usable = vqUsableGameplayValue(wanted, fallback, range);
    if (!(usable.x == wanted.x && usable.y == wanted.y)) {
        logReplacement(source, pointText(wanted).c_str(), pointText(usable).c_str());
    }
    return usable;
}

CCRect vqCheckedValue(const CCRect& wanted, const CCRect& fallback, VqGameplayRange range, const VqValueSource& source)
{
    const CCPoint origin = vqUsableGameplayValue(wanted.origin, fallback.origin, range);
    const CCPoint size = vqUsableGameplayValue(CCPoint(wanted.size.width, wanted.size.height),
                                               CCPoint(fallback.size.width, fallback.size.height), range);
    const CCRect usable(origin.x, origin.y, size.x, size.y);
    if (!(usable.origin.x == wanted.origin.x && usable.origin.y == wanted.origin.y &&
          usable.size.width == wanted.size.width && usable.size.height == wanted.size.height)) {
        logReplacement(source, rectText(wanted).c_str(), rectText(usable).c_str());
    }
    return usable;
}
