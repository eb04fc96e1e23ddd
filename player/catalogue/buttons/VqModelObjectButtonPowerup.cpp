/*
 * Describes the action button: it relabels the inherited "Action" as "Powerup Selection" and adds
 * refill, label and layering attributes. Named construction creates them through one static table,
 * and copying binds them.
 */
#include "catalogue/buttons/VqModelObjectButtonPowerup.h"

const auto& VqModelObjectButtonPowerup::attributeTable()
{
    using Self = VqModelObjectButtonPowerup;
    static const VqAttributeTable table{
        vqRenamed(&Self::m_action, "Powerup Selection"),
        vqAttribute(&Self::m_forceActionOnPress, "Force Action on Press").after("Powerup Selection"),
        vqAttribute(&Self::m_layering, "Layering").after("Force Action on Press"),
        vqAttribute(&Self::m_visibilityThreshold, "Visibility Threshold").after("Layering"),
        vqAttribute(&Self::m_labelOffset, "Label Offset"),
        vqAttribute(&Self::m_labelScale, "Label Scale", 0.5f),
        vqAttribute(&Self::m_labelVerticalSpacing, "Label Vertical Spacing", 100.0f),
        vqAttribute(&Self::m_unlimitedUse, "Unlimited Use"),
        vqAttribute(&Self::m_maxRefill, "Max Refill", 3.0f),
        vqAttribute(&Self::m_refillTimeout, "Refill Timeout"),
        vqAttribute(&Self::m_refillAtStart, "Refill At Start"),
    };
    return table;
}

VqModelObjectButtonPowerup::VqModelObjectButtonPowerup(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectButtonPowerup::VqModelObjectButtonPowerup(const VqModelObjectButtonPowerup& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}
