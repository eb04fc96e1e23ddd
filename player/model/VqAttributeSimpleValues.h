// The value attributes with no more than a value and its text form: a text-to-text
// map, a rectangle and a size.
#pragma once

#include "model/VqAttributeValue.h"

class VqAttributeStringMap : public VqAttributeIdentity<VqAttributeStringMap, VqAttributeValue<VqStringMap>> {
public:
    static constexpr const char kClassName[] = "VqAttributeStringMap";
    VqAttributeStringMap(const VqKeyName& name, VqModel* owner) : VqAttributeIdentity(name, owner, 0u) {}
    VqAttributeStringMap(const VqKeyName& name, VqModel* owner, const VqAttributeStringMap& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }
    // The map has no dictionary form: nothing is read, an empty dictionary is written.
    void setFromDictionary(CCObject*) override {}
};

class VqAttributeRect : public VqAttributeIdentity<VqAttributeRect, VqAttributeValue<CCRect>> {
public:
    static constexpr const char kClassName[] = "VqAttributeRect";
    VqAttributeRect(const VqKeyName& name, VqModel* owner) : VqAttributeIdentity(name, owner, 0u) {}
    VqAttributeRect(const VqKeyName& name, VqModel* owner, const VqAttributeRect& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }
    // {"value": "{{x,y},{w,h}}"} with two decimals; loading stores silently.
    void setFromDictionary(CCObject* object) override;
    CCDictionary* dictionary() const override;
};

class VqAttributeSize : public VqAttributeIdentity<VqAttributeSize, VqAttributeValue<CCSize>> {
public:
    static constexpr const char kClassName[] = "VqAttributeSize";
    VqAttributeSize(const VqKeyName& name, VqModel* owner) : VqAttributeIdentity(name, owner, 0u) {}
    VqAttributeSize(const VqKeyName& name, VqModel* owner, const VqAttributeSize& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }
    // {"value": "{w,h}"} with two decimals; loading stores silently.
    void setFromDictionary(CCObject* object) override;
    CCDictionary* dictionary() const override;
};
