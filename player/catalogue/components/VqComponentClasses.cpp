/*
 * Registers the health and score component classes with the catalogue registrar.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/components/VqModelComponentHealth.h"
#include "catalogue/components/VqModelComponentScore.h"

void registerComponentClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelComponentHealth>();
    registrar.add<VqModelComponentScore>();
}
