/*
 * Keeps the character selector's label, unlock and spread settings in a static table, which a new
 * selector creates and a copy binds, and reads the label font's id from its text.
 */
#include "catalogue/gameobjects/VqModelObjectCharacterSelector.h"

#include "catalogue/VqDecimalText.h"

const auto& VqModelObjectCharacterSelector::attributeTable()
{
    using Self = VqModelObjectCharacterSelector;
    // Label Visibility starts on, and both Label Vertical Spacing and Spread start at 100.
    static const VqAttributeTable table{
        vqAttribute(&Self::m_labelVisibility, "Label Visibility", true),
        vqAttribute(&Self::m_labelVerticalSpacing, "Label Vertical Spacing", 100.0f),
        vqAttribute(&Self::m_labelName, "Label Name"),
        vqAttribute(&Self::m_unlockButton, "Unlock Button"),
        vqAttribute(&Self::m_unlockYes, "Unlock Yes"),
        vqAttribute(&Self::m_unlockNo, "Unlock No"),
        vqAttribute(&Self::m_unlockSuggestion, "Unlock Suggestion"),
        vqAttribute(&Self::m_spread, "Spread", 100.0f),
    };
    return table;
}

VqModelObjectCharacterSelector::VqModelObjectCharacterSelector(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectCharacterSelector::VqModelObjectCharacterSelector(const VqModelObjectCharacterSelector& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}

unsigned VqModelObjectCharacterSelector::labelNameId() const
{
    // The "Label Name" text is read as an unsigned id by idFromText.
    return idFromText(attributeValue(m_labelName));
}
