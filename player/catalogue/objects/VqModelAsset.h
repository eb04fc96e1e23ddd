// VqModelAsset: the base of the reusable game pieces the editor defines once and
// places many times (character, obstacle, power-up). It holds the physics outline
// every placement shares; copies get an outline of their own.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelCompound.h"
#include "catalogue/media/VqModelPolygon.h"
#include "model/VqAttributeModelReferences.h"

#include "base/CCGeometry.h"

#include <memory>
#include <string>

class VqModelSpriteContainer;

class VqModelAsset : public VqModelClass<VqModelAsset, VqModelCompound> {
public:
    static constexpr const char kClassName[] = "VqModelAsset";

    explicit VqModelAsset(const std::string& name = "");
    VqModelAsset(const VqModelAsset& source);

    // The sprite container that shows the asset; none here.
    virtual std::shared_ptr<VqModelSpriteContainer> spriteContainer() const { return nullptr; }

    // The "Collision Shape" polygon (possibly a circle), or empty.
    std::shared_ptr<VqModelPolygon> collisionShape() const { return attributeValue(m_collisionShape); }
    // True when the outline exists, has points and makes a fixture at this scale.
    bool hasValidCollisionShape(float scaleX, float scaleY) const;
    // Adds a box of `size` around -origin to the outline, making (and registering) a
    // polygon first when the asset has none.
    void setBoxCollisionShape(const CCSize& size, const CCPoint& origin);
    // The same with the container's first frame size and its origin.
    void setBoxCollisionShapeFromContainer(const VqModelSpriteContainer& container);

protected:
    VqAttributeShape* m_collisionShape = nullptr;

private:
    static const auto& attributeTable();
};
