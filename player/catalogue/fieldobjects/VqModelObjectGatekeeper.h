// VqModelObjectGatekeeper: a gate in the game field that opens once the characters
// have passed it "Passed Amount" times.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/fieldobjects/VqModelShapedObject.h"
#include "model/VqAttributeFundamental.h"

#include <string>

class VqModelObjectGatekeeper : public VqModelClass<VqModelObjectGatekeeper, VqModelShapedObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectGatekeeper";

    explicit VqModelObjectGatekeeper(const std::string& name = "Gatekeeper");
    // Copies get a box of their own too, so a copied gate still has a body to trigger.
    VqModelObjectGatekeeper(const VqModelObjectGatekeeper& source);

    float passedAmount() const { return attributeValue(m_passedAmount); }

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_passedAmount = nullptr;
};
