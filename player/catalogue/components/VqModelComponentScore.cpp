/*
 * Declares the score component's three reset switches in one shared table, each at its attribute's
 * default, creating them on a new component and binding them on a copy.
 */
#include "catalogue/components/VqModelComponentScore.h"

const auto& VqModelComponentScore::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentScore::m_resetCoins, "Reset Coins"),
        vqAttribute(&VqModelComponentScore::m_resetPoints, "Reset Points"),
        vqAttribute(&VqModelComponentScore::m_resetDistance, "Reset Distance"),
    };
    return table;
}

VqModelComponentScore::VqModelComponentScore(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelComponentScore::VqModelComponentScore(const VqModelComponentScore& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}
