/*
 * Declares the light's three attributes: "Radius" starting at 25, "Color" at full white (255 per
 * component) and "Cast Shadow" at its default. A new light creates them and a copy binds them.
 */
#include "catalogue/fieldobjects/VqModelObjectLight.h"

const auto& VqModelObjectLight::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectLight::m_radius, "Radius", 25.0f),
        vqAttribute(&VqModelObjectLight::m_color, "Color", ccColor4F{255.0f, 255.0f, 255.0f, 255.0f}),
        vqAttribute(&VqModelObjectLight::m_castShadow, "Cast Shadow"),
    };
    return table;
}

VqModelObjectLight::VqModelObjectLight(const std::string& name) : VqModelClass(name, 10.0f)
{
    attributeTable().create(*this);
}

VqModelObjectLight::VqModelObjectLight(const VqModelObjectLight& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}
