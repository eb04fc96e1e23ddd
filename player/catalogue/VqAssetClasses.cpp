/*
 * Registers the asset group; its body adds no classes to the registrar.
 */
#include "catalogue/VqCatalogueGroups.h"

void registerAssetClasses(VqCatalogueRegistrar&)
{
}
