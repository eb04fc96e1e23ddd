/*
 * Node group registration, which adds no classes to the registrar.
 */
#include "catalogue/VqCatalogueGroups.h"

void registerNodeClasses(VqCatalogueRegistrar&)
{
}
