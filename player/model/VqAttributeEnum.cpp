/*
 * Stores each enumeration attribute as a plain int. The message pack carries it under "enum", and
 * the dictionary form carries it as a "%d" text under "value".
 */
#include "model/VqAttributeEnum.h"

#include "model/VqMessagePack.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

namespace {

const VqKeyName kEnum("enum");
const VqKeyName kValue("value");

} // namespace

template <class E>
void VqBaseAttributeEnum<E>::collectKeys() const
{
    VqAttribute::collectKeys();
    VqMessagePack::collectKey(kEnum);
}

template <class E>
void VqBaseAttributeEnum<E>::pack(VqMessagePack& map) const
{
    map.set(kEnum, m_value);
}

template <class E>
void VqBaseAttributeEnum<E>::unpack(const VqMessagePack& map)
{
    // A failed read resets to 0, while a dictionary without a usable "value" leaves the old number
    // in place.
    if (!map.read(kEnum, m_value)) {
        m_value = 0;
    }
}

template <class E>
void VqBaseAttributeEnum<E>::setFromDictionary(CCObject* object)
{
    auto* dictionary = dynamic_cast<CCDictionary*>(object);
    const CCString* text = dictionary ? dictionary->stringForKey(kValue) : nullptr;
    if (text && text->length() > 0) {
        // Any integer is kept, including ones no enumerator names.
        m_value = text->intValue();
    }
}

template <class E>
CCDictionary* VqBaseAttributeEnum<E>::dictionary() const
{
    CCDictionary* dictionary = VqAttribute::dictionary();
    dictionary->setObject(CCString::createWithFormat("%d", m_value), kValue);
    return dictionary;
}

// These explicit instantiations hold the definitions that the header's extern template
// declarations point to.
template class VqBaseAttributeEnum<VqObjectFrameEdgeState>;
template class VqBaseAttributeEnum<VqOrientation>;
template class VqBaseAttributeEnum<VqScreenAdjustment>;
