/*
 * Declares an asset's one table-driven attribute, the collision outline, and fills it. A new asset
 * creates the attribute from the table, while a copy binds the member to its copied attribute. A
 * box outline can be written from a size and origin, or from a sprite container's first frame.
 */
#include "catalogue/objects/VqModelAsset.h"

#include "catalogue/media/VqModelSpriteContainer.h"
#include "model/VqModelController.h"

const auto& VqModelAsset::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelAsset::m_collisionShape, "Collision Shape"),
    };
    return table;
}

VqModelAsset::VqModelAsset(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelAsset::VqModelAsset(const VqModelAsset& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

bool VqModelAsset::hasValidCollisionShape(float scaleX, float scaleY) const
{
    const auto shape = collisionShape();
    return shape && !shape->isEmpty() && shape->isValidFixtureShape(scaleX, scaleY);
}

void VqModelAsset::setBoxCollisionShape(const CCSize& size, const CCPoint& origin)
{
    // If the attribute is not bound, the asset gets no outline and nothing is made.
    if (!m_collisionShape) {
        return;
    }
    auto shape = collisionShape();
    if (!shape) {
        // A polygon is made only when the asset has none; otherwise the box goes into the existing
        // outline.
        shape = VqModelController::createModel<VqModelPolygon>();
        // An unregistered asset (a copy built at run time) must not leave its outline
        // behind in the catalogue.
        shape->registerIfOwnerRegistered(*this);
        m_collisionShape->setValue(shape, false);
    }
    shape->setBox(size, origin, false);
}

void VqModelAsset::setBoxCollisionShapeFromContainer(const VqModelSpriteContainer& container)
{
    // Time 0 picks the container's first frame size.
    setBoxCollisionShape(container.sizeAt(0.0f), container.origin());
}
