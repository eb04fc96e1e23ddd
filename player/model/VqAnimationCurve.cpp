/*
 * Converts a keyframe curve to and from its message-pack and dictionary forms, inserts keys with
 * smoothed controls, and evaluates the curve. Both stored forms hold the same flat list of points,
 * two per key, which appendKeysFromPoints turns back into keys with no sorting or smoothing. Only
 * addKey sorts keys and recomputes controls. valueAt scans the keys in their stored order and
 * stops at the first one later than the time asked.
 */
#include "model/VqAnimationCurve.h"

#include "model/VqMessagePack.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <algorithm>

namespace {

const VqKeyName kPoints("points");
const VqKeyName kPreset("preset");

} // namespace

void VqAnimationCurve::collectKeys() const
{
    // "state" and "animation" are the record keys VqAnimationCurveMap writes around each curve, so
    // they are registered here too.
    for (const char* key : {"points", "preset", "state", "animation"}) {
        VqMessagePack::collectKey(key);
    }
}

void VqAnimationCurve::pack(VqMessagePack& map) const
{
    std::vector<CCPoint> points;
    points.reserve(m_keys.size() * 2);
    for (const VqCurveKey& key : m_keys) {
        points.emplace_back(key.time, key.value);
        points.emplace_back(key.inControl, key.outControl);
    }
    map.set(kPoints, points);
    map.set(kPreset, m_preset);
}

void VqAnimationCurve::unpack(const VqMessagePack& map)
{
    std::vector<CCPoint> points;
    // Read keys are appended to any keys already held; an absent "points" leaves them as they
    // were.
    if (map.read(kPoints, points)) {
        appendKeysFromPoints(points);
    }
    map.read(kPreset, m_preset);
}

void VqAnimationCurve::setFromDictionary(CCDictionary* dictionary)
{
    if (!dictionary) {
        return;
    }
    if (auto* texts = dynamic_cast<CCArray*>(dictionary->objectForKey(kPoints))) {
        std::vector<CCPoint> points;
        for (CCObject* element : *texts) {
            auto* text = dynamic_cast<CCString*>(element);
            // A non-string element becomes (0,0) rather than being dropped, so the points after it
            // stay paired with the right key.
            points.push_back(text ? CCPointFromString(text->getString()) : CCPointZero);
        }
        appendKeysFromPoints(points);
    }
    if (const CCString* preset = dictionary->stringForKey(kPreset)) {
        m_preset = preset->intValue();
    }
}

CCDictionary* VqAnimationCurve::dictionary() const
{
    CCDictionary* dictionary = CCDictionary::create();
    CCArray* points = CCArray::createWithCapacity(static_cast<unsigned>(m_keys.size() * 2));
    for (const VqCurveKey& key : m_keys) {
        points->addObject(CCString::createWithFormat("{%.3f,%.3f}", key.time, key.value));
        points->addObject(CCString::createWithFormat("{%.3f,%.3f}", key.inControl, key.outControl));
    }
    dictionary->setObject(points, kPoints);
    dictionary->setObject(CCString::createWithFormat("%d", m_preset), kPreset);
    return dictionary;
}

void VqAnimationCurve::appendKeysFromPoints(const std::vector<CCPoint>& points)
{
    // An odd last point has no partner and is ignored: 5 points give 2 keys.
    for (std::size_t j = 0; j + 1 < points.size(); j += 2) {
        const CCPoint& timeAndValue = points[j];
        const CCPoint& controls = points[j + 1];
        // The brace order follows VqCurveKey's fields (inControl, time, value, outControl), so
        // controls.x is the in control and timeAndValue.x the time.
        m_keys.push_back({controls.x, timeAndValue.x, timeAndValue.y, controls.y});
    }
}

void VqAnimationCurve::addKey(float value, float time)
{
    // Only an exact float match counts as the same time. The overwrite returns before smoothing,
    // so that key's controls become its value and its neighbours keep theirs.
    auto same = std::find_if(m_keys.begin(), m_keys.end(), [&](const VqCurveKey& key) { return key.time == time; });
    if (same != m_keys.end()) {
        *same = {value, time, value, value};
        return;
    }
    auto later = std::find_if(m_keys.begin(), m_keys.end(), [&](const VqCurveKey& key) { return key.time > time; });
    // Inserting before the first later key keeps the keys in time order; the new key starts with
    // both controls at its value.
    m_keys.insert(later, {value, time, value, value});
    smoothInteriorKeys();
}

void VqAnimationCurve::smoothInteriorKeys()
{
    // The first and last keys are skipped and keep their controls.
    for (std::size_t i = 1; i + 1 < m_keys.size(); ++i) {
        VqCurveKey& key = m_keys[i];
        float in = (m_keys[i - 1].value + key.value) / 2.0f;
        float out = (m_keys[i + 1].value + key.value) / 2.0f;
        // Example: values 0, 5, 10 give in 2.5, out 7.5 and shift 0, a straight run; values 0, 10,
        // 0 give in 5, out 5, shift 5, so both controls become 10 and the peak is flat.
        const float shift = ((key.value - out) + (key.value - in)) / 2.0f;
        key.inControl = in + shift;
        key.outControl = out + shift;
    }
}

float VqAnimationCurve::valueAt(float time) const
{
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (m_keys.size() == 1) {
        return m_keys.front().value;
    }
    // The last key at or before `time`, scanning until the first key after it; this
    // also gives b.time > time >= a.time below, so the division is safe.
    std::size_t last = m_keys.size();
    for (std::size_t i = 0; i < m_keys.size() && m_keys[i].time <= time; ++i) {
        last = i;
    }
    // No key is at or before the time, so the time is before the first key.
    if (last == m_keys.size()) {
        return m_keys.front().value;
    }
    if (last + 1 == m_keys.size()) {
        return m_keys.back().value;
    }
    const VqCurveKey& a = m_keys[last];
    const VqCurveKey& b = m_keys[last + 1];
    const float s = (time - a.time) / (b.time - a.time);
    const float u = 1.0f - s;
    // A cubic Bezier with a.value and b.value as ends and a.outControl and b.inControl as inner
    // controls. For a.time 0 and b.time 2, time 0.5 gives s 0.25.
    return u * u * u * a.value + 3.0f * s * u * u * a.outControl + 3.0f * s * s * u * b.inControl
        + s * s * s * b.value;
}
