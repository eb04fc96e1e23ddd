/*
 * Builds the three icon attributes of a character from a static table, and none of them gets a
 * default value here.
 */
#include "catalogue/behaviour/VqModelComponentCharacterIcon.h"

const auto& VqModelComponentCharacterIcon::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentCharacterIcon::m_regularIcon, "Regular Icon"),
        vqAttribute(&VqModelComponentCharacterIcon::m_lockedIcon, "Locked Icon"),
        vqAttribute(&VqModelComponentCharacterIcon::m_selectedIcon, "Selected Icon"),
    };
    return table;
}

VqModelComponentCharacterIcon::VqModelComponentCharacterIcon(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

// A copy starts with null pointer fields, so bind sets them to its own attributes.
VqModelComponentCharacterIcon::VqModelComponentCharacterIcon(const VqModelComponentCharacterIcon& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}
