#include "catalogue/behaviour/VqPlaceholderShape.h"

#include "model/VqModelController.h"

// Helpers that give a move or iso-jump outline attribute a placeholder polygon, then drop that
// placeholder once reading a file has replaced it.
void holdPlaceholderShape(VqAttributeShape* shape)
{
    // A null attribute is ignored.
    if (shape) {
        shape->setValue(makeModel<VqModelPolygon>(), false);
    }
}

void removeReplacedShape(const VqAttributeShape* shape, const std::shared_ptr<VqModelPolygon>& before)
{
    // A null `before` means there was nothing to drop. If `shape` still holds the same polygon, it
    // stays registered.
    if (before && attributeValue(shape) != before) {
        VqModelController::sharedInstance()->removeModel(before);
    }
}
