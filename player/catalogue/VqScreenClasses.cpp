#include "catalogue/VqCatalogueGroups.h"

void registerScreenClasses(VqCatalogueRegistrar&)
{
}
