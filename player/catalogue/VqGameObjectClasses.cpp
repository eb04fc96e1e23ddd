#include "catalogue/VqCatalogueGroups.h"

void registerGameObjectClasses(VqCatalogueRegistrar&)
{
}
