/*
 * Game-object group registration: adds the linker model class to the registrar.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelLinker.h"

void registerGameObjectClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelLinker>();
}
