#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelScreen.h"

void registerScreenClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelScreen>();
}
