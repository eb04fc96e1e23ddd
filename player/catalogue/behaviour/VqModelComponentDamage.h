// VqModelComponentDamage: the damage an object deals on contact (whole hit points) and
// the delay in seconds before it counts. Characters' shots get one made in code.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "catalogue/VqSaturatingInt.h"
#include "model/VqAttributeFundamental.h"

#include <string>

class VqModelComponentDamage : public VqModelClass<VqModelComponentDamage, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentDamage";

    explicit VqModelComponentDamage(const std::string& name = "Damage");
    VqModelComponentDamage(const VqModelComponentDamage& source);

    // "Damage" truncated toward zero.
    int damage() const { return saturatingInt(attributeValue(m_damage)); }
    // Seconds.
    float damageDelay() const { return attributeValue(m_damageDelay); }
    // Clamped to the attribute's range; notifies when the value changed.
    void setDamage(int damage);
    // Seconds, clamped to the attribute's range; notifies when the value changed.
    void setDamageDelay(float seconds);

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_damage = nullptr;
    VqAttributeFloat* m_damageDelay = nullptr;
};
