/*
 * Reads and writes the rectangle and size attributes as text under "value". Both readers share
 * valueText, which yields text only for a dictionary holding a non-empty entry.
 */
#include "model/VqAttributeSimpleValues.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

namespace {

const char kValue[] = "value";

// The non-empty "value" text of an attribute's dictionary, or null.
const CCString* valueText(CCObject* object)
{
    auto* dictionary = dynamic_cast<CCDictionary*>(object);
    const CCString* text = dictionary ? dictionary->stringForKey(kValue) : nullptr;
    // A non-dictionary object, a missing key and an empty text all give null, so the caller keeps
    // its value.
    return text && text->length() > 0 ? text : nullptr;
}

} // namespace

void VqAttributeRect::setFromDictionary(CCObject* object)
{
    if (const CCString* text = valueText(object)) {
        // The text is stored directly into m_value, with no equality test and no notification.
        m_value = CCRectFromString(text->getString());
    }
}

CCDictionary* VqAttributeRect::dictionary() const
{
    CCDictionary* dictionary = VqAttributeValue::dictionary();
    // Two decimals, so origin (1,2) with size (3,4) becomes "{{1.00,2.00},{3.00,4.00}}".
    dictionary->setObject(CCString::createWithFormat("{{%.2f,%.2f},{%.2f,%.2f}}", m_value.origin.x, m_value.origin.y,
                                                     m_value.size.width, m_value.size.height),
                          kValue);
    return dictionary;
}

void VqAttributeSize::setFromDictionary(CCObject* object)
{
    if (const CCString* text = valueText(object)) {
        m_value = CCSizeFromString(text->getString());
    }
}

CCDictionary* VqAttributeSize::dictionary() const
{
    CCDictionary* dictionary = VqAttributeValue::dictionary();
    // For example, width 5 and height 2.5 give "{5.00,2.50}".
    dictionary->setObject(CCString::createWithFormat("{%.2f,%.2f}", m_value.width, m_value.height), kValue);
    return dictionary;
}
