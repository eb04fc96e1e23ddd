/*
 * Creates a motor's six attributes from a static table and turns its "Affected asset" text into a
 * number. The multipliers default to (1, 1) and 1, so scaling leaves velocities unchanged until
 * they are edited.
 */
#include "catalogue/behaviour/VqModelComponentMotor.h"

#include "catalogue/VqDecimalText.h"

const auto& VqModelComponentMotor::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentMotor::m_linearVelocity, "Linear Velocity"),
        vqAttribute(&VqModelComponentMotor::m_angularVelocity, "Angular Velocity"),
        vqAttribute(&VqModelComponentMotor::m_event, "Event"),
        vqAttribute(&VqModelComponentMotor::m_linearMultiplier, "Linear Multiplier", CCPoint(1.0f, 1.0f)),
        vqAttribute(&VqModelComponentMotor::m_angularMultiplier, "Angular Multiplier", 1.0f),
        vqAttribute(&VqModelComponentMotor::m_affectedAsset, "Affected asset"),
    };
    return table;
}

VqModelComponentMotor::VqModelComponentMotor(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelComponentMotor::VqModelComponentMotor(const VqModelComponentMotor& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

// numberFromText reads the selected text as an int; for example, "12" gives 12.
int VqModelComponentMotor::affectedAssetId() const
{
    return numberFromText<int>(attributeValue(m_affectedAsset));
}
