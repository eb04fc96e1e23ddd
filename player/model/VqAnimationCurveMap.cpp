/*
 * Copies and looks up per-state curve maps, and converts them to and from message-pack records and
 * engine dictionary arrays. In both forms a record pairs a "state" integer with an "animation"
 * curve form that VqAnimationCurve writes and reads. Writers skip null curves. Readers skip
 * records whose state is -1, so a map read from either form never holds that state.
 */
#include "model/VqAnimationCurveMap.h"

#include "model/VqMessagePack.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

namespace {

const VqKeyName kState("state");
const VqKeyName kAnimation("animation");
// A record that still has this starting value after its state is read is skipped.
constexpr int kNoState = -1;

} // namespace

VqAnimationCurveMap cloneAnimationMap(const VqAnimationCurveMap& curves)
{
    VqAnimationCurveMap copies;
    for (const auto& [state, curve] : curves) {
        if (curve) {
            // Each copy is a separate curve with the same keys and preset, so changing it leaves
            // the source map alone.
            copies[state] = std::make_unique<VqAnimationCurve>(*curve);
        }
    }
    return copies;
}

VqAnimationCurve* curveForState(const VqAnimationCurveMap& curves, int state)
{
    auto found = curves.find(state);
    return found == curves.end() ? nullptr : found->second.get();
}

void packAnimations(VqMessagePack& map, const VqKeyName& key, const VqAnimationCurveMap& curves)
{
    if (curves.empty()) {
        return;
    }
    // The nested packs are built in the outer map's zone, so the objects pushed into records
    // belong to the same zone as the map they end up in.
    msgpack::zone& zone = map.zone();
    std::vector<msgpack::object> records;
    for (const auto& [state, curve] : curves) {
        if (!curve) {
            continue;
        }
        VqMessagePack packedCurve(&zone);
        curve->pack(packedCurve);
        VqMessagePack record(&zone);
        record.set(kState, state);
        record.set(kAnimation, packedCurve);
        records.push_back(record.toObject());
    }
    map.set(key, records);
}

std::optional<VqAnimationCurveMap> unpackAnimations(const VqMessagePack& map, const VqKeyName& key)
{
    std::vector<msgpack::object> records;
    // An empty array gives nullopt just as an absent one does, so callers see no difference
    // between the two.
    if (!map.read(key, records) || records.empty()) {
        return std::nullopt;
    }
    // Built aside and handed over whole: a bad record leaves the attribute's curves as
    // they were and frees what was built so far.
    VqAnimationCurveMap curves;
    for (const msgpack::object& element : records) {
        VqMessagePack record;
        msgpackConvertIndexedMap(element, record);
        int state = kNoState;
        record.read(kState, state);
        if (state == kNoState) {
            continue;
        }
        auto curve = std::make_unique<VqAnimationCurve>();
        VqMessagePack packedCurve;
        // A record without "animation" still stores an empty curve under its state. The dictionary
        // form skips such a record instead.
        if (record.read(kAnimation, packedCurve)) {
            curve->unpack(packedCurve);
        }
        // Assignment replaces a curve from an earlier record with the same state.
        curves[state] = std::move(curve);
    }
    return curves;
}

CCArray* animationsDictionary(const VqAnimationCurveMap& curves)
{
    if (curves.empty()) {
        // An empty map gives null rather than an empty array.
        return nullptr;
    }
    CCArray* records = CCArray::create();
    for (const auto& [state, curve] : curves) {
        if (!curve) {
            continue;
        }
        CCDictionary* record = CCDictionary::create();
        // The state is written as text; animationsFromDictionary reads it back with intValue.
        record->setObject(CCString::createWithFormat("%d", state), kState);
        record->setObject(curve->dictionary(), kAnimation);
        records->addObject(record);
    }
    return records;
}

VqAnimationCurveMap animationsFromDictionary(CCArray* records)
{
    VqAnimationCurveMap curves;
    if (!records) {
        return curves;
    }
    for (CCObject* element : *records) {
        auto* record = dynamic_cast<CCDictionary*>(element);
        const CCString* state = record ? record->stringForKey(kState) : nullptr;
        auto* form = record ? dynamic_cast<CCDictionary*>(record->objectForKey(kAnimation)) : nullptr;
        // An "animation" entry that is not a dictionary is skipped, the same as a missing one.
        if (!state || state->intValue() == kNoState || !form) {
            continue;
        }
        auto curve = std::make_unique<VqAnimationCurve>();
        curve->setFromDictionary(form);
        // A later record with the same state replaces the earlier curve.
        curves[state->intValue()] = std::move(curve);
    }
    return curves;
}
