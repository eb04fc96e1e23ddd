#include "catalogue/VqNumberPreset.h"

#include "model/VqAttributeFundamental.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

void presetNumber(VqAttributeFloat* attribute, float variation, bool empty)
{
    if (!attribute) {
        return;
    }
    // The record form of the attribute: absent keys ("value", "animations") are kept.
    CCDictionary* record = CCDictionary::create();
    record->setObject(CCString::createWithFormat("%.9g", static_cast<double>(variation)), "variableValue");
    record->setObject(CCString::create(empty ? "1" : "0"), "isEmpty");
    attribute->setFromDictionary(record);
}
