/*
 * Marks point and number attributes as optionally empty and tests whether they hold a value. A
 * point is switched to empty values allowed and set empty through its own silent setters. A number
 * can take its empty mark only from a record, so it is preset with its current variation. Every
 * function here does nothing for a null attribute, and a null attribute has no value.
 */
#include "catalogue/VqOptionalValue.h"

#include "catalogue/VqNumberPreset.h"

#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"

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
    // Passing the current variation back keeps it unchanged while setting the empty mark.
    presetNumber(attribute, attribute->variableValue(), true);
}

bool hasValueX(const VqAttributePoint* attribute)
{
    // An axis counts as empty only while empty values are allowed; otherwise the point always has
    // a value.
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
