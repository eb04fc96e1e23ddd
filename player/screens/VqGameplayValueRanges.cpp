/*
 * Holds numbers taken from a model to a range, and logs once for each attribute of each model when
 * the value used differs from the one asked for. vqUsableGameplayValue clamps a finite value or
 * takes the fallback. vqCheckedValue passes that result, with the wanted value, to
 * loggedReplacement, which compares the two and asks a shared set whether this source was logged
 * already. Rectangles are checked as two points, origin and size, and logged as one line.
 */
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
    // Copies of both names are kept because the views only borrow their text, while the set lasts
    // for the whole run. emplace's second is false for a pair that is already present, so each
    // pair logs only once.
    static std::mutex mutex;
    static std::set<std::pair<std::string, std::string>> logged;
    const std::lock_guard<std::mutex> lock(mutex);
    return logged.emplace(std::string(source.attribute), std::string(source.model)).second;
}

CCPoint sizeAsPoint(const CCRect& rect)
{
    return CCPoint(rect.size.width, rect.size.height);
}

// A NaN compares unequal to its replacement too.
bool same(float a, float b)
{
    return a == b;
}

bool same(const CCPoint& a, const CCPoint& b)
{
    return same(a.x, b.x) && same(a.y, b.y);
}

bool same(const CCRect& a, const CCRect& b)
{
    return same(a.origin, b.origin) && same(sizeAsPoint(a), sizeAsPoint(b));
}

std::string text(float value)
{
    char number[32];
    // %g keeps the log line short: 2.5 prints as 2.5, and a huge value prints in exponent form
    // rather than as dozens of digits.
    std::snprintf(number, sizeof number, "%g", static_cast<double>(value));
    return number;
}

std::string text(const CCPoint& point)
{
    return "(" + text(point.x) + ", " + text(point.y) + ")";
}

std::string text(const CCRect& rect)
{
    return "{" + text(rect.origin) + ", " + text(sizeAsPoint(rect)) + "}";
}

// `usable`, with a log line when it replaces `wanted` for the first time from `source`.
// Values asked for every frame only pay for the comparison once logged.
template <class T>
T loggedReplacement(const T& wanted, const T& usable, const VqValueSource& source)
{
    // The set and its mutex are reached only when the values differ. A NaN wanted value always
    // differs, so such a source reaches the set on every call but still logs once.
    if (!same(usable, wanted) && firstReplacementOf(source)) {
        VqLog("\"%.*s\" of '%.*s' is %s; %s is used", static_cast<int>(source.attribute.size()),
              source.attribute.data(), static_cast<int>(source.model.size()), source.model.data(),
              text(wanted).c_str(), text(usable).c_str());
    }
    return usable;
}

} // namespace

float vqUsableGameplayValue(float wanted, float fallback, VqGameplayRange range)
{
    // Wanted 2.5 with range 0..1 gives 1. A NaN or infinite wanted value gives the fallback as it
    // is, not clamped.
    return std::isfinite(wanted) ? std::clamp(wanted, range.low, range.high) : fallback;
}

CCPoint vqUsableGameplayValue(const CCPoint& wanted, const CCPoint& fallback, VqGameplayRange range)
{
    // Each component is handled on its own, so (NaN, 3) with fallback (0, 0) gives (0, 3).
    return CCPoint(vqUsableGameplayValue(wanted.x, fallback.x, range),
                   vqUsableGameplayValue(wanted.y, fallback.y, range));
}

float vqCheckedValue(float wanted, float fallback, VqGameplayRange range, const VqValueSource& source)
{
    return loggedReplacement(wanted, vqUsableGameplayValue(wanted, fallback, range), source);
}

CCPoint vqCheckedValue(const CCPoint& wanted, const CCPoint& fallback, VqGameplayRange range,
                       const VqValueSource& source)
{
    return loggedReplacement(wanted, vqUsableGameplayValue(wanted, fallback, range), source);
}

CCRect vqCheckedValue(const CCRect& wanted, const CCRect& fallback, VqGameplayRange range, const VqValueSource& source)
{
    const CCPoint origin = vqUsableGameplayValue(wanted.origin, fallback.origin, range);
    // Width and height are held to the same range as the origin.
    const CCPoint size = vqUsableGameplayValue(sizeAsPoint(wanted), sizeAsPoint(fallback), range);
    // The whole rectangle is compared, so a change in any of its four components logs one line.
    return loggedReplacement(wanted, CCRect(origin.x, origin.y, size.x, size.y), source);
}
