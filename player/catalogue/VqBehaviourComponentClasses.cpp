/*
 * Registers the behaviour group; its body adds no classes to the registrar.
 */
#include "catalogue/VqCatalogueGroups.h"

void registerBehaviourComponentClasses(VqCatalogueRegistrar&)
{
}
