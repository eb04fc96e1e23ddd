/*
 * Builds the forced-movement speed attributes from a static table, with defaults of 3 for the
 * minimum, 10 for the maximum and 0.1 for the increase. New components call create, while copies
 * call bind so that their null pointer fields reach this object's attributes.
 */
#include "catalogue/behaviour/VqModelComponentForcedMovement.h"

const auto& VqModelComponentForcedMovement::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentForcedMovement::m_forceMin, "Froce Min", 3.0f),
        vqAttribute(&VqModelComponentForcedMovement::m_forceMax, "Force Max", 10.0f),
        vqAttribute(&VqModelComponentForcedMovement::m_forceIncrease, "Force Increase", 0.1f),
    };
    return table;
}

VqModelComponentForcedMovement::VqModelComponentForcedMovement(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelComponentForcedMovement::VqModelComponentForcedMovement(const VqModelComponentForcedMovement& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}
