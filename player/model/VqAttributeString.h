// VqAttributeString: a text value ("Name" of every model, keys, "k" enumeration values,
// screen names). VqAttributeStringList is the same text chosen from a list the editor
// knows; it keeps no list and answers its own class so copies never mix the two.
#pragma once

#include "model/VqAttributeValue.h"

class VqAttributeString : public VqAttributeIdentity<VqAttributeString, VqAttributeValue<std::string>> {
public:
    static constexpr const char kClassName[] = "VqAttributeString";
    static constexpr unsigned kUnlimitedLength = 0x7FFFFFFF;

    VqAttributeString(const VqKeyName& name, VqModel* owner) : VqAttributeIdentity(name, owner, 0u) {}
    VqAttributeString(const VqKeyName& name, VqModel* owner, const VqAttributeString& source)
        : VqAttributeIdentity(name, owner, source), m_maximumLength(source.m_maximumLength)
    {
    }

    // Cuts the text to the maximum length (in bytes); an equal text does nothing.
    void setValue(const std::string& text, bool silent);
    unsigned maximumLength() const { return m_maximumLength; }
    void setMaximumLength(unsigned length) { m_maximumLength = length; }

    // {"value": text}; loading takes a non-empty "value" silently.
    void setFromDictionary(CCObject* object) override;
    CCDictionary* dictionary() const override;

private:
    unsigned m_maximumLength = kUnlimitedLength;
};

class VqAttributeStringList : public VqAttributeIdentity<VqAttributeStringList, VqAttributeString> {
public:
    static constexpr const char kClassName[] = "VqAttributeStringList";

    VqAttributeStringList(const VqKeyName& name, VqModel* owner) : VqAttributeIdentity(name, owner) {}
    VqAttributeStringList(const VqKeyName& name, VqModel* owner, const VqAttributeStringList& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }
};
