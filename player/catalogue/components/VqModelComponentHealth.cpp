/*
 * Declares the health component's five saved attributes in one shared table, "Health" and "Lives"
 * starting at 1. A new component creates them and a copy binds the table.
 */
#include "catalogue/components/VqModelComponentHealth.h"

const auto& VqModelComponentHealth::attributeTable()
{
    // Hit points and lives are stored as floats; the getters turn them into ints through
    // saturatingInt.
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentHealth::m_takingDamageAnimation, "Taking Damage Anim."),
        vqAttribute(&VqModelComponentHealth::m_takingDamageSound, "Taking Damage Sound"),
        vqAttribute(&VqModelComponentHealth::m_deathDelay, "Death Delay"),
        vqAttribute(&VqModelComponentHealth::m_health, "Health", 1.0f),
        vqAttribute(&VqModelComponentHealth::m_lives, "Lives", 1.0f),
    };
    return table;
}

VqModelComponentHealth::VqModelComponentHealth(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

// The running count of lives is not copied: a copy starts at 1.
VqModelComponentHealth::VqModelComponentHealth(const VqModelComponentHealth& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}
