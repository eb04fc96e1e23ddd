// VqModelObjectButtonPowerup: a button that fires a power-up ("Powerup Selection", the
// power-up model's id) a limited number of times, refilled over time, with a counter
// label beside it; drawn above or below the character.
#pragma once

#include "catalogue/buttons/VqModelObjectButton.h"
#include "model/VqAttributePoint.h"

#include "base/CCGeometry.h"

#include <string>

class VqModelObjectButtonPowerup : public VqModelClass<VqModelObjectButtonPowerup, VqModelObjectButton> {
public:
    static constexpr const char kClassName[] = "VqModelObjectButtonPowerup";

    explicit VqModelObjectButtonPowerup(const std::string& name = "Action Button");
    VqModelObjectButtonPowerup(const VqModelObjectButtonPowerup& source);

    bool forceActionOnPress() const { return attributeValue(m_forceActionOnPress); }
    // "Layering" is "kAboveCharacter".
    bool isAboveCharacter() const { return attributeValue(m_layering) == "kAboveCharacter"; }
    float visibilityThreshold() const { return attributeValue(m_visibilityThreshold); }
    const CCPoint& labelOffset() const { return attributeValue(m_labelOffset); }
    float labelScale() const { return attributeValue(m_labelScale); }
    float labelVerticalSpacing() const { return attributeValue(m_labelVerticalSpacing); }
    bool unlimitedUse() const { return attributeValue(m_unlimitedUse); }
    float maxRefill() const { return attributeValue(m_maxRefill); }
    // Whole minutes: the integer part counts.
    float refillTimeout() const { return attributeValue(m_refillTimeout); }
    bool refillAtStart() const { return attributeValue(m_refillAtStart); }

private:
    static const auto& attributeTable();

    VqAttributeBool* m_forceActionOnPress = nullptr;
    VqAttributeStringList* m_layering = nullptr;
    VqAttributeFloat* m_visibilityThreshold = nullptr;
    VqAttributePoint* m_labelOffset = nullptr;
    VqAttributeFloat* m_labelScale = nullptr;
    VqAttributeFloat* m_labelVerticalSpacing = nullptr;
    VqAttributeBool* m_unlimitedUse = nullptr;
    VqAttributeFloat* m_maxRefill = nullptr;
    VqAttributeFloat* m_refillTimeout = nullptr;
    VqAttributeBool* m_refillAtStart = nullptr;
};
