// The keyframe animations of a value attribute: one curve per object state, owned by
// the map, in the forms the model files and engine dictionaries give them (an array of
// {"state", "animation"} records).
#pragma once

#include "model/VqAnimationCurve.h"
#include "model/VqKeyName.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class CCArray;
class VqMessagePack;

using VqAnimationCurveMap = std::map<int, std::unique_ptr<VqAnimationCurve>>;

// Copies of every curve under the same states (null entries are left out).
VqAnimationCurveMap cloneAnimationMap(const VqAnimationCurveMap& curves);

// The curve stored for exactly that state, or null.
VqAnimationCurve* curveForState(const VqAnimationCurveMap& curves, int state);

// Writes `curves` under `key` (nothing for an empty map): one record per state with a
// curve, in ascending state order.
void packAnimations(VqMessagePack& map, const VqKeyName& key, const VqAnimationCurveMap& curves);
// The curves of the array under `key`, or nothing when it is absent or empty. Records
// without "state" or with state -1 are skipped; a later record of the same state wins.
// A record of the wrong shape throws msgpack::type_error.
std::optional<VqAnimationCurveMap> unpackAnimations(const VqMessagePack& map, const VqKeyName& key);

// The dictionary form: null for an empty map; states written with "%d".
CCArray* animationsDictionary(const VqAnimationCurveMap& curves);
// Records without "state", with state -1 or without "animation" are skipped.
VqAnimationCurveMap animationsFromDictionary(CCArray* records);
