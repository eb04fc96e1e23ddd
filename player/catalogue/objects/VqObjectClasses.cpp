/*
 * Registers the asset and object model classes with the catalogue registrar.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/objects/VqModelAsset.h"
#include "catalogue/objects/VqModelObject.h"

void registerObjectClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelAsset>();
    registrar.add<VqModelObject>();
}
