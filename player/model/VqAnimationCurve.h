// VqAnimationCurve: a one-dimensional keyframe curve. Each key has a time, a value and
// two Bezier control values; between neighbouring keys the curve is a cubic Bezier in
// the value. Value attributes keep one curve per object state so an object's value can
// change over time differently in each state.
#pragma once

#include "model/VqMessagePackInterface.h"

#include "base/CCGeometry.h"

#include <vector>

class CCDictionary;

struct VqCurveKey {
    float inControl = 0.0f;  // control value on the side of the previous key
    float time = 0.0f;
    float value = 0.0f;
    float outControl = 0.0f; // control value on the side of the next key
};

class VqAnimationCurve : public VqMessagePackInterface {
public:
    // The editor's shape preset; kept and written back, never used to evaluate.
    static constexpr int kDefaultPreset = 4;

    VqAnimationCurve() = default;
    // A verbatim copy: keys (controls included, in their order) and preset.
    VqAnimationCurve(const VqAnimationCurve&) = default;
    VqAnimationCurve& operator=(const VqAnimationCurve&) = default;

    // "points", "preset" and the curve-map keys "state" and "animation".
    void collectKeys() const override;
    // "points": two points per key, (time, value) then (in, out); "preset".
    void pack(VqMessagePack& map) const override;
    // Appends the keys read, unsorted and unsmoothed; an odd last point is ignored.
    void unpack(const VqMessagePack& map) override;
    void packConnections(VqMessagePack&) const override {}
    void unpackConnections(const VqMessagePack&) override {}
    // The same form as texts "{%.3f,%.3f}" and a "%d" preset.
    void setFromDictionary(CCDictionary* dictionary);
    CCDictionary* dictionary() const;

    // Inserts a key in time order (or overwrites the key at exactly that time) and
    // smooths the controls of every interior key.
    void addKey(float value, float time);
    // 0 without keys; the first key's value before it and the last one's from it on.
    float valueAt(float time) const;

    const std::vector<VqCurveKey>& keys() const { return m_keys; }
    int preset() const { return m_preset; }

private:
    void appendKeysFromPoints(const std::vector<CCPoint>& points);
    void smoothInteriorKeys();

    std::vector<VqCurveKey> m_keys;
    int m_preset = kDefaultPreset;
};
