// VqModelComponentDeletionThreshold: how far behind the camera (back) and beside it
// (sides), in points, the game field deletes objects. Attached to a screen scene, it
// replaces the scene's own thresholds.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "model/VqAttributeFundamental.h"

#include <string>

class VqModelComponentDeletionThreshold : public VqModelClass<VqModelComponentDeletionThreshold, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentDeletionThreshold";

    explicit VqModelComponentDeletionThreshold(const std::string& name = "Object Deletion Threshold");
    VqModelComponentDeletionThreshold(const VqModelComponentDeletionThreshold& source);

    float backDeletionThreshold() const { return attributeValue(m_backDeletionThreshold); }
    float sidesDeletionThreshold() const { return attributeValue(m_sidesDeletionThreshold); }

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_backDeletionThreshold = nullptr;
    VqAttributeFloat* m_sidesDeletionThreshold = nullptr;
};
