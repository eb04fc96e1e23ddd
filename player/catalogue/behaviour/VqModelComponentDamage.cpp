/*
 * Creates the damage attribute, with a default of 1, and the delay attribute, with no default
 * given. Both can also be written from code.
 */
#include "catalogue/behaviour/VqModelComponentDamage.h"

const auto& VqModelComponentDamage::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentDamage::m_damage, "Damage", 1.0f),
        vqAttribute(&VqModelComponentDamage::m_damageDelay, "Damage delay"),
    };
    return table;
}

VqModelComponentDamage::VqModelComponentDamage(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelComponentDamage::VqModelComponentDamage(const VqModelComponentDamage& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

// The int is stored as a float, so setDamage(3) stores 3.0f and damage() reads back 3. When
// m_damage is null the call does nothing.
void VqModelComponentDamage::setDamage(int damage)
{
    if (m_damage) {
        m_damage->setValue(static_cast<float>(damage));
    }
}

void VqModelComponentDamage::setDamageDelay(float seconds)
{
    if (m_damageDelay) {
        m_damageDelay->setValue(seconds);
    }
}
