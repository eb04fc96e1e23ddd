/*
 * Reads and writes a colour attribute's four floats. The base class loads and saves them as "r",
 * "g", "b" and "a" texts in the dictionary form, and the concrete class packs them as one
 * four-float list under "value" for the message pack.
 */
#include "model/VqAttributeColor.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

namespace {

// The order matches the index of the component arrays below, so index 0 is r and index 3 is a.
const char* const kComponentKeys[] = {"r", "g", "b", "a"};
const VqKeyName kValue("value");

} // namespace

void VqBaseAttributeColor::setFromDictionary(CCObject* object)
{
    auto* dictionary = dynamic_cast<CCDictionary*>(object);
    if (!dictionary) {
        return;
    }
    float components[4];
    for (int i = 0; i < 4; ++i) {
        components[i] = dictionary->valueForKey(kComponentKeys[i])->floatValue();
    }
    // All four components are replaced together, with no range check.
    m_value = ccc4f(components[0], components[1], components[2], components[3]);
}

CCDictionary* VqBaseAttributeColor::dictionary() const
{
    CCDictionary* dictionary = VqAttributeValue::dictionary();
    const float components[4] = {m_value.r, m_value.g, m_value.b, m_value.a};
    for (int i = 0; i < 4; ++i) {
        dictionary->setObject(CCString::createWithFormat("%f", static_cast<double>(components[i])), kComponentKeys[i]);
    }
    return dictionary;
}

void VqAttributeColor::pack(VqMessagePack& map) const
{
    packKeyValue(map, kValue, {m_value.r, m_value.g, m_value.b, m_value.a});
}
