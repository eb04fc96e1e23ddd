/*
 * Creates the two deletion distances, with defaults of 300 points behind and 550 points to the
 * sides. A copy calls bind instead, to fill its null pointer fields.
 */
#include "catalogue/behaviour/VqModelComponentDeletionThreshold.h"

const auto& VqModelComponentDeletionThreshold::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentDeletionThreshold::m_backDeletionThreshold, "Back Deletion Threshold", 300.0f),
        vqAttribute(&VqModelComponentDeletionThreshold::m_sidesDeletionThreshold, "Sides Deletion Threshold", 550.0f),
    };
    return table;
}

VqModelComponentDeletionThreshold::VqModelComponentDeletionThreshold(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelComponentDeletionThreshold::VqModelComponentDeletionThreshold(const VqModelComponentDeletionThreshold& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}
