/*
 * Gives a placement one "Asset" attribute and answers its picture, collision shape and shape
 * validity from the asset named there, or empty and false when none is set.
 */
#include "catalogue/assets/VqModelObjectAsset.h"

const auto& VqModelObjectAsset::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectAsset::m_asset, "Asset"),
    };
    return table;
}

VqModelObjectAsset::VqModelObjectAsset(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelObjectAsset::VqModelObjectAsset(const VqModelObjectAsset& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

std::shared_ptr<VqModelSpriteContainer> VqModelObjectAsset::spriteContainer() const
{
    // Read once so the test and the call use the same asset.
    const auto placed = asset();
    return placed ? placed->spriteContainer() : nullptr;
}

std::shared_ptr<VqModelPolygon> VqModelObjectAsset::collisionShape() const
{
    const auto placed = asset();
    return placed ? placed->collisionShape() : nullptr;
}

void VqModelObjectAsset::setAsset(const std::shared_ptr<VqModelAsset>& asset)
{
    if (m_asset) {
        // Does nothing while m_asset is null.
        m_asset->setValue(asset, false);
    }
}

bool VqModelObjectAsset::hasValidCollisionShape() const
{
    const auto placed = asset();
    if (!placed) {
        return false;
    }
    // The object's own scale, handed over as separate x and y factors: a scale of (2, 0.5) passes
    // 2 and 0.5.
    const CCPoint objectScale = attributeValue(m_scale);
    return placed->hasValidCollisionShape(objectScale.x, objectScale.y);
}
