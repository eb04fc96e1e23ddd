// VqAttributeColor: one colour of four floats (r, g, b, a). Stored as given: some
// models use 0 to 1, others (mirror and light colours) 0 to 255.
#pragma once

#include "model/VqAttributeValue.h"

class VqBaseAttributeColor : public VqAttributeValue<ccColor4F> {
public:
    VqBaseAttributeColor(const VqKeyName& name, VqModel* owner) : VqAttributeValue(name, owner, 0u) {}
    VqBaseAttributeColor(const VqKeyName& name, VqModel* owner, const VqBaseAttributeColor& source)
        : VqAttributeValue(name, owner, source)
    {
    }

    // "r", "g", "b", "a" as "%f" texts; loading takes all four (0 for a missing one)
    // silently when any differs.
    void setFromDictionary(CCObject* object) override;
    CCDictionary* dictionary() const override;
};

class VqAttributeColor : public VqAttributeIdentity<VqAttributeColor, VqBaseAttributeColor> {
public:
    static constexpr const char kClassName[] = "VqAttributeColor";
    VqAttributeColor(const VqKeyName& name, VqModel* owner) : VqAttributeIdentity(name, owner) {}
    VqAttributeColor(const VqKeyName& name, VqModel* owner, const VqAttributeColor& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }

    // "value": the four floats.
    void pack(VqMessagePack& map) const override;
};
