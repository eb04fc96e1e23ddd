#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelComponentHealth.h"
#include "catalogue/VqModelComponentScore.h"

void registerComponentClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelComponentHealth>();
    registrar.add<VqModelComponentScore>();
}
