// VqAttributeValue<T>: the value attributes that hold one composite value under the
// record key "value" (string, string map, rectangle, size, point, colour). Setting an
// equal value does nothing; a changed value notifies the owner unless silent.
#pragma once

#include "model/VqAttribute.h"

#include "base/CCGeometry.h"
#include "base/ccTypes.h"

#include <string>
#include <unordered_map>

template <class T>
class VqAttributeValue : public VqAttribute {
public:
    VqAttributeValue(const VqKeyName& name, VqModel* owner, unsigned flags = 0) : VqAttribute(name, owner, flags) {}
    VqAttributeValue(const VqKeyName& name, VqModel* owner, const VqAttributeValue& source)
        : VqAttribute(name, owner, source), m_value(source.m_value)
    {
    }

    void collectKeys() const override;
    void pack(VqMessagePack& map) const override;
    // Reads "value" when present; the wrong shape throws msgpack::type_error.
    void unpack(const VqMessagePack& map) override;

    const T& value() const { return m_value; }
    void setValue(const T& value, bool silent);

protected:
    T m_value{};
};

using VqStringMap = std::unordered_map<std::string, std::string>;

extern template class VqAttributeValue<std::string>;
extern template class VqAttributeValue<VqStringMap>;
extern template class VqAttributeValue<CCRect>;
extern template class VqAttributeValue<CCSize>;
extern template class VqAttributeValue<CCPoint>;
extern template class VqAttributeValue<ccColor4F>;
