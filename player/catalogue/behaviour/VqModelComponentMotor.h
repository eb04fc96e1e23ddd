// VqModelComponentMotor: a motor that drives its owner's body while its button
// ("Event" "kEventButton") is held or after a collision ("kEventCollision"): velocities
// set, or scaled by the multipliers, for the asset named in "Affected asset".
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"

#include <string>

class VqModelComponentMotor : public VqModelClass<VqModelComponentMotor, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentMotor";

    explicit VqModelComponentMotor(const std::string& name = "Motor");
    VqModelComponentMotor(const VqModelComponentMotor& source);

    const CCPoint& linearVelocity() const { return attributeValue(m_linearVelocity); }
    // Degrees per second.
    float angularVelocity() const { return attributeValue(m_angularVelocity); }
    const std::string& event() const { return attributeValue(m_event); }
    const CCPoint& linearMultiplier() const { return attributeValue(m_linearMultiplier); }
    float angularMultiplier() const { return attributeValue(m_angularMultiplier); }
    // The id in "Affected asset"; 0 when it holds no number.
    int affectedAssetId() const;

private:
    static const auto& attributeTable();

    VqAttributePoint* m_linearVelocity = nullptr;
    VqAttributeFloat* m_angularVelocity = nullptr;
    VqAttributeStringList* m_event = nullptr;
    VqAttributePoint* m_linearMultiplier = nullptr;
    VqAttributeFloat* m_angularMultiplier = nullptr;
    VqAttributeStringList* m_affectedAsset = nullptr;
};
