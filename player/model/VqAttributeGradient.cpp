/*
 * Keeps a gradient as colour stops in an unordered map keyed by position. The message pack writes
 * one {"pos", "color"} map per stop, and the dictionary form writes position and components as
 * "%f" texts. Both loaders add to or overwrite the existing stops and never remove any. setStop is
 * the one setter that can notify.
 */
#include "model/VqAttributeGradient.h"

#include "model/VqMessagePack.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

namespace {

const VqKeyName kGradients("gradients");
const VqKeyName kPosition("pos");
const VqKeyName kColor("color");
const char* const kComponentKeys[] = {"r", "g", "b", "a"};

CCString* floatText(float value)
{
    return CCString::createWithFormat("%f", static_cast<double>(value));
}

} // namespace

void VqAttributeGradient::collectKeys() const
{
    VqAttribute::collectKeys();
    for (const VqKeyName* key : {&kPosition, &kColor, &kGradients}) {
        VqMessagePack::collectKey(*key);
    }
}

void VqAttributeGradient::pack(VqMessagePack& map) const
{
    if (m_stops.empty()) {
        return;
    }
    std::vector<msgpack::object> stops;
    // The map is unordered, so the stops come out in no fixed order of position.
    for (const auto& [position, colour] : m_stops) {
        // Each stop is built in the outer map's zone, so its object stays valid after the local
        // stop goes out of scope.
        VqMessagePack stop(&map.zone());
        stop.set(kPosition, position);
        stop.set(kColor, colour);
        stops.push_back(stop.toObject());
    }
    map.set(kGradients, stops);
}

void VqAttributeGradient::unpack(const VqMessagePack& map)
{
    std::vector<msgpack::object> stops;
    if (!map.read(kGradients, stops)) {
        return;
    }
    for (const msgpack::object& element : stops) {
        VqMessagePack stop;
        msgpackConvertIndexedMap(element, stop);
        // A stop without "pos" lands at position 0, and a later stop at the same position
        // overwrites an earlier one.
        float position = 0.0f;
        stop.read(kPosition, position);
        // operator[] makes the entry before the colour is read, so a stop is added even when its
        // colour cannot be read.
        stop.read(kColor, m_stops[position]);
    }
}

void VqAttributeGradient::setFromDictionary(CCObject* object)
{
    auto* dictionary = dynamic_cast<CCDictionary*>(object);
    auto* stops = dictionary ? dynamic_cast<CCArray*>(dictionary->objectForKey(kGradients)) : nullptr;
    if (!stops) {
        return;
    }
    for (CCObject* element : *stops) {
        auto* stop = dynamic_cast<CCDictionary*>(element);
        if (!stop) {
            // Loading stops at the first element that is not a dictionary; the stops already taken
            // stay.
            break;
        }
        float components[4];
        for (int i = 0; i < 4; ++i) {
            // Missing keys read as 0 here.
            components[i] = stop->valueForKey(kComponentKeys[i])->floatValue();
        }
        m_stops[stop->valueForKey(kPosition)->floatValue()] =
            ccc4f(components[0], components[1], components[2], components[3]);
    }
}

CCDictionary* VqAttributeGradient::dictionary() const
{
    CCDictionary* dictionary = VqAttribute::dictionary();
    CCArray* stops = CCArray::createWithCapacity(static_cast<unsigned>(m_stops.size()));
    for (const auto& [position, colour] : m_stops) {
        CCDictionary* stop = CCDictionary::create();
        stop->setObject(floatText(position), kPosition);
        const float components[4] = {colour.r, colour.g, colour.b, colour.a};
        for (int i = 0; i < 4; ++i) {
            stop->setObject(floatText(components[i]), kComponentKeys[i]);
        }
        stops->addObject(stop);
    }
    // Unlike pack, this always writes "gradients", even as an empty array.
    dictionary->setObject(stops, kGradients);
    return dictionary;
}

void VqAttributeGradient::setStop(float position, const ccColor4F& colour, bool silent)
{
    m_stops[position] = colour;
    // The stop is stored either way; silent only suppresses the change notification.
    if (!silent) {
        valueChanged(kValueChange);
    }
}
