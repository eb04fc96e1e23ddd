#include "catalogue/VqOptionalValue.h"

#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

void makeEmptyByDefault(VqAttributePoint* attribute)
{
    if (attribute) {
        attribute->setEmptyAllowed(true, true);
        attribute->setEmpty(true, true);
    }
}

void makeEmptyByDefault(VqAttributeFloat* attribute)
{
    if (!attribute) {
        return;
    }
    attribute->setEmptyAllowed(true);
    // A number attribute takes its empty mark only from a record; this one holds the
    // mark alone, so the value and curves stay as they are.
    CCDictionary* record = CCDictionary::create();
    record->setObject(CCString::create("1"), "isEmpty");
    attribute->setFromDictionary(record);
}

bool hasValueX(const VqAttributePoint* attribute)
{
    return attribute && !(attribute->emptyAllowed() && attribute->isXEmpty());
}

bool hasValueY(const VqAttributePoint* attribute)
{
    return attribute && !(attribute->emptyAllowed() && attribute->isYEmpty());
}

bool hasValue(const VqAttributeFloat* attribute)
{
    return attribute && !attribute->isEmpty();
}
