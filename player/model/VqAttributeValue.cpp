/*
 * Shared code for every single-value attribute: one "value" key to collect, pack and read, plus an
 * equality-guarded setter. The explicit instantiations at the end match the extern declarations.
 */
#include "model/VqAttributeValue.h"

#include "model/VqMessagePack.h"

namespace {

const VqKeyName kValue("value");

} // namespace

template <class T>
void VqAttributeValue<T>::collectKeys() const
{
    VqAttribute::collectKeys();
    VqMessagePack::collectKey(kValue);
}

template <class T>
void VqAttributeValue<T>::pack(VqMessagePack& map) const
{
    map.set(kValue, m_value);
}

template <class T>
void VqAttributeValue<T>::unpack(const VqMessagePack& map)
{
    map.read(kValue, m_value);
}

template <class T>
void VqAttributeValue<T>::setValue(const T& value, bool silent)
{
    // Uses T's operator==, so an equal value neither stores nor notifies.
    if (value == m_value) {
        return;
    }
    m_value = value;
    if (!silent) {
        valueChanged(kValueChange);
    }
}

// Members are defined only here, so a T outside these six has no definitions to link against.
template class VqAttributeValue<std::string>;
template class VqAttributeValue<VqStringMap>;
template class VqAttributeValue<CCRect>;
template class VqAttributeValue<CCSize>;
template class VqAttributeValue<CCPoint>;
template class VqAttributeValue<ccColor4F>;
