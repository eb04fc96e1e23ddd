/*
 * Keeps a background layer's image, scroll speed, tiling offset and rotation flag in a static
 * table, which a new layer creates and a copy binds.
 */
#include "catalogue/gameobjects/VqModelObjectBackground.h"

const auto& VqModelObjectBackground::attributeTable()
{
    // No defaults are given here, so each of these four starts with its attribute type's own
    // default.
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectBackground::m_image, "Image"),
        vqAttribute(&VqModelObjectBackground::m_speed, "Speed"),
        vqAttribute(&VqModelObjectBackground::m_tilingOffset, "Tiling Offset"),
        vqAttribute(&VqModelObjectBackground::m_fixedRotation, "Fixed Rotation"),
    };
    return table;
}

VqModelObjectBackground::VqModelObjectBackground(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectBackground::VqModelObjectBackground(const VqModelObjectBackground& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}
