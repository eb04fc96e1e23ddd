/*
 * Text attribute whose values are cut to a byte limit and which round-trips through a dictionary
 * under "value".
 */
#include "model/VqAttributeString.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

void VqAttributeString::setValue(const std::string& text, bool silent)
{
    // With a limit of 4, "abcdef" is stored as "abcd"; the cut text then goes through the base
    // equality test.
    VqAttributeValue::setValue(text.size() > m_maximumLength ? text.substr(0, m_maximumLength) : text, silent);
}

void VqAttributeString::setFromDictionary(CCObject* object)
{
    auto* dictionary = dynamic_cast<CCDictionary*>(object);
    if (!dictionary) {
        return;
    }
    const std::string& text = dictionary->valueForKey("value")->getString();
    // An empty text in the record leaves the current value in place.
    if (!text.empty()) {
        setValue(text, true);
    }
}

CCDictionary* VqAttributeString::dictionary() const
{
    CCDictionary* dictionary = VqAttributeValue::dictionary();
    dictionary->setObject(CCString::create(m_value), "value");
    return dictionary;
}
