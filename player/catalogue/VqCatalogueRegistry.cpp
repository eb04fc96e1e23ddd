#include "model/VqCatalogueRegistry.h"

#include "model/VqModelController.h"

void registerCatalogueClasses(VqModelController&)
{
    // The model classes of the catalogue register here, in the order of its table.
}
