/*
 * Lists the teleport's attributes in a static table, gives a new teleport a 60-point outline box,
 * and lets each copy share its source's outline.
 */
#include "catalogue/fieldobjects/VqModelObjectTeleport.h"

const auto& VqModelObjectTeleport::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectTeleport::m_groupId, "Group ID"),
        vqAttribute(&VqModelObjectTeleport::m_deleteInputObject, "Delete Input Object", true),
        vqAttribute(&VqModelObjectTeleport::m_singleUse, "Single Use", true),
        vqAttribute(&VqModelObjectTeleport::m_exitOnly, "Exit Only"),
        vqAttribute(&VqModelObjectTeleport::m_searchRadius, "Search Radius", 600.0f),
    };
    return table;
}

VqModelObjectTeleport::VqModelObjectTeleport(const std::string& name) : VqModelClass(name, 60.0f)
{
    attributeTable().create(*this);
}

VqModelObjectTeleport::VqModelObjectTeleport(const VqModelObjectTeleport& source)
    : VqModelClass(source, CopiedShape::shared)
{
    attributeTable().bind(*this);
}
