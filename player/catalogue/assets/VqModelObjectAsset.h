// VqModelObjectAsset: one placement of an asset in a level section or on a screen: the
// object's position, rotation, scale and the rest, plus "Asset", the asset it places,
// through which it answers its picture and its collision shape. Placed characters,
// power-ups and units, and the game objects that carry a shape, build on it.
#pragma once

#include "catalogue/objects/VqModelAsset.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "catalogue/media/VqModelSound.h"
#include "model/VqAttributeModelReferences.h"

#include <memory>
#include <string>

class VqModelObjectAsset : public VqModelClass<VqModelObjectAsset, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectAsset";

    explicit VqModelObjectAsset(const std::string& name = "");
    VqModelObjectAsset(const VqModelObjectAsset& source);

    // The asset's; empty without an asset.
    std::shared_ptr<VqModelSpriteContainer> spriteContainer() const override;
    std::shared_ptr<VqModelPolygon> collisionShape() const override;
    // The sound played while the placed object idles; none here.
    virtual std::shared_ptr<VqModelSound> idleSound() const { return nullptr; }

    // Empty when "Asset" is unset.
    std::shared_ptr<VqModelAsset> asset() const { return attributeValue(m_asset); }
    // Notifies when the asset changed.
    void setAsset(const std::shared_ptr<VqModelAsset>& asset);
    // False without an asset; otherwise the asset's answer at the object's "Scale".
    bool hasValidCollisionShape() const;

private:
    static const auto& attributeTable();

    VqAttributeAsset* m_asset = nullptr;
};
