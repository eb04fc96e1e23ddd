/*
 * Sets up a flag object from two sources: seven attributes held in one static table, and a
 * collision box that each instance builds for itself.
 */
#include "catalogue/gameobjects/VqModelObjectFlag.h"

const auto& VqModelObjectFlag::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectFlag::m_texture, "Texture"),
        vqAttribute(&VqModelObjectFlag::m_startWidth, "Start Width", 50.0f),
        vqAttribute(&VqModelObjectFlag::m_endWidth, "End Width", 50.0f),
        vqAttribute(&VqModelObjectFlag::m_speed, "Speed", 100.0f),
        vqAttribute(&VqModelObjectFlag::m_length, "Length", 200.0f),
        vqAttribute(&VqModelObjectFlag::m_waveHeight, "Wave Height", 100.0f),
        vqAttribute(&VqModelObjectFlag::m_waveLength, "Wave Length", 100.0f),
    };
    return table;
}

std::shared_ptr<VqModelPolygon> VqModelObjectFlag::makeBox()
{
    auto box = makeModel<VqModelPolygon>();
    box->setBox(CCSize(10.0f, 10.0f), CCPoint(), false);
    return box;
}

VqModelObjectFlag::VqModelObjectFlag(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
    // Only construction by name marks the texture as excluded from the atlas. The copy constructor
    // does not repeat this.
    m_texture->setExcludedFromAtlas(true);
}

// m_shape is absent from this initializer list, so its default member initializer runs. The copy
// therefore gets a fresh makeBox() box, not the source's box.
VqModelObjectFlag::VqModelObjectFlag(const VqModelObjectFlag& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}
