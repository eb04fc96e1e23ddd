// VqModelObjectLight: a light of the game field: a coloured glow of "Radius" (physics
// metres) whose "Color" components run from 0 to 255, optionally casting shadows.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/fieldobjects/VqModelShapedObject.h"
#include "model/VqAttributeColor.h"
#include "model/VqAttributeFundamental.h"

#include <string>

class VqModelObjectLight : public VqModelClass<VqModelObjectLight, VqModelShapedObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectLight";

    explicit VqModelObjectLight(const std::string& name = "Light");
    VqModelObjectLight(const VqModelObjectLight& source);

    float radius() const { return attributeValue(m_radius); }
    const ccColor4F& color() const { return attributeValue(m_color); }
    bool castShadow() const { return attributeValue(m_castShadow); }

private:
    static const auto& attributeTable();

    VqAttributeFloat* m_radius = nullptr;
    VqAttributeColor* m_color = nullptr;
    VqAttributeBool* m_castShadow = nullptr;
};
