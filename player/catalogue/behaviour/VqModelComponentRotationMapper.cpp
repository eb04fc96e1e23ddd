/*
 * Describes a rotation-mapper component that holds one animation reference. The shared attribute
 * table links the "Animation" attribute to its member. The named constructor runs the table's
 * create step, and the copy constructor runs its bind step after copying the base.
 */
#include "catalogue/behaviour/VqModelComponentRotationMapper.h"

const auto& VqModelComponentRotationMapper::attributeTable()
{
    // A function-local static, so the table is built once, on the first call. Every instance
    // reuses it.
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentRotationMapper::m_animation, "Animation"),
    };
    return table;
}

VqModelComponentRotationMapper::VqModelComponentRotationMapper(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelComponentRotationMapper::VqModelComponentRotationMapper(const VqModelComponentRotationMapper& source)
    : VqModelClass(source)
{
    attributeTable().bind(*this);
}
