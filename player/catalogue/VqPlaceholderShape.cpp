/*
 * Fills a non-null shape attribute with a new polygon model, using the non-silent setter.
 */
#include "catalogue/VqPlaceholderShape.h"

void holdPlaceholderShape(VqAttributeShape* shape)
{
    if (shape) {
        shape->setValue(VqModelController::createModel<VqModelPolygon>(), false);
    }
}
