/*
 * Field-object group registration, which adds no classes to the registrar.
 */
#include "catalogue/VqCatalogueGroups.h"

void registerFieldObjectClasses(VqCatalogueRegistrar&)
{
}
