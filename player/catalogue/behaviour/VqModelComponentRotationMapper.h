// VqModelComponentRotationMapper: shows the frame of its animation that matches the
// owner's rotation, instead of rotating the owner's image.
#pragma once

#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "model/VqAttributeModelReferences.h"

#include <memory>
#include <string>

class VqModelComponentRotationMapper : public VqModelClass<VqModelComponentRotationMapper, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentRotationMapper";

    explicit VqModelComponentRotationMapper(const std::string& name = "Rotation Mapper");
    VqModelComponentRotationMapper(const VqModelComponentRotationMapper& source);

    std::shared_ptr<VqModelAnimation> animation() const { return attributeValue(m_animation); }

private:
    static const auto& attributeTable();

    VqAttributeAnimation* m_animation = nullptr;
};
