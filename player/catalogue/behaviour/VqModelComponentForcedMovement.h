// VqModelComponentForcedMovement: the game speed of a forced-movement game field:
// minimum, maximum and increase. Attached to a screen scene, it replaces the scene's own
// speed values. The first display name is spelt "Froce Min" in every model file.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "model/VqAttributeFundamental.h"

#include <string>

class VqModelComponentForcedMovement : public VqModelClass<VqModelComponentForcedMovement, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentForcedMovement";

    explicit VqModelComponentForcedMovement(const std::string& name = "Forced Movement");
    VqModelComponentForcedMovement(const VqModelComponentForcedMovement& source);

    float forceMin() const { return attributeValue(m_forceMin); }
    float forceMax() const { return attributeValue(m_forceMax); }
    float forceIncrease() const { return attributeValue(m_forceIncrease); }

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_forceMin = nullptr;
    VqAttributeFloat* m_forceMax = nullptr;
    VqAttributeFloat* m_forceIncrease = nullptr;
};
