#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelAsset.h"
#include "catalogue/VqModelObject.h"

void registerObjectClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelAsset>();
    registrar.add<VqModelObject>();
}
