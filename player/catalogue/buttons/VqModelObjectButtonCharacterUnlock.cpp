/*
 * Describes a button that adds a "Character" choice and a "Show When Selected" flag to the plain
 * button's attributes. Named construction creates those two attributes through the static table,
 * and copying binds them.
 */
#include "catalogue/buttons/VqModelObjectButtonCharacterUnlock.h"

const auto& VqModelObjectButtonCharacterUnlock::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectButtonCharacterUnlock::m_character, "Character"),
        vqAttribute(&VqModelObjectButtonCharacterUnlock::m_showWhenSelected, "Show When Selected"),
    };
    return table;
}

VqModelObjectButtonCharacterUnlock::VqModelObjectButtonCharacterUnlock(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectButtonCharacterUnlock::VqModelObjectButtonCharacterUnlock(
    const VqModelObjectButtonCharacterUnlock& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}
