/*
 * Registers the button group; its body adds no classes to the registrar.
 */
#include "catalogue/VqCatalogueGroups.h"

void registerButtonClasses(VqCatalogueRegistrar&)
{
}
