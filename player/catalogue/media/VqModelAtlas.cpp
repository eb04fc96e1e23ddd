/*
 * Gives the atlas model three float attributes: width and height, each limited to 128 through 4096
 * with a default of 2048, and padding with a default of 4. It builds the image and property-list
 * paths from the model id under the atlas media kind.
 */
#include "catalogue/media/VqModelAtlas.h"

#include "catalogue/media/VqMediaPath.h"

const auto& VqModelAtlas::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelAtlas::m_width, "width", 2048.0f).range(128.0f, 4096.0f),
        vqAttribute(&VqModelAtlas::m_height, "height", 2048.0f).range(128.0f, 4096.0f),
        vqAttribute(&VqModelAtlas::m_padding, "padding", 4.0f),
    };
    return table;
}

VqModelAtlas::VqModelAtlas(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelAtlas::VqModelAtlas(const VqModelAtlas& source) : VqModelClass(source)
{
    // The copy starts with null attribute pointers; bind points them at this object's attributes,
    // without which the getters would read null.
    attributeTable().bind(*this);
}

std::string VqModelAtlas::imagePath() const
{
    return mediaPath(VqMediaKind::kAtlas, id(), ".png");
}

std::string VqModelAtlas::plistPath() const
{
    return mediaPath(VqMediaKind::kAtlas, id(), ".plist");
}
