/*
 * Builds the gate's one attribute, "Passed Amount", starting at 1, so a new gate opens after a
 * single pass; a copy binds the table instead of creating it.
 */
#include "catalogue/fieldobjects/VqModelObjectGatekeeper.h"

const auto& VqModelObjectGatekeeper::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectGatekeeper::m_passedAmount, "Passed Amount", 1.0f),
    };
    return table;
}

VqModelObjectGatekeeper::VqModelObjectGatekeeper(const std::string& name) : VqModelClass(name, 60.0f)
{
    attributeTable().create(*this);
}

VqModelObjectGatekeeper::VqModelObjectGatekeeper(const VqModelObjectGatekeeper& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}
