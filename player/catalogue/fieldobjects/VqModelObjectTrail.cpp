/*
 * Sets up the trail's texture, widths, speed, length and wave in a static table and gives a new
 * trail a 10-point outline box.
 */
#include "catalogue/fieldobjects/VqModelObjectTrail.h"


const auto& VqModelObjectTrail::attributeTable()
{
    // Start Width 15 narrows to End Width 5 by default, with Speed 50, Length 300 and Wave Length
    // 50, while Wave Height keeps its type's default.
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectTrail::m_texture, "Texture"),
        vqAttribute(&VqModelObjectTrail::m_startWidth, "Start Width", 15.0f),
        vqAttribute(&VqModelObjectTrail::m_endWidth, "End Width", 5.0f),
        vqAttribute(&VqModelObjectTrail::m_speed, "Speed", 50.0f),
        vqAttribute(&VqModelObjectTrail::m_length, "Length", 300.0f),
        vqAttribute(&VqModelObjectTrail::m_waveHeight, "Wave Height"),
        vqAttribute(&VqModelObjectTrail::m_waveLength, "Wave Length", 50.0f),
    };
    return table;
}

VqModelObjectTrail::VqModelObjectTrail(const std::string& name) : VqModelClass(name, 10.0f)
{
    attributeTable().create(*this);
    // Set after create so the texture attribute already exists; only a new trail sets it here.
    m_texture->setExcludedFromAtlas(true);
}

VqModelObjectTrail::VqModelObjectTrail(const VqModelObjectTrail& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}
