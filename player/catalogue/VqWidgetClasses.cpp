#include "catalogue/VqCatalogueGroups.h"

void registerWidgetClasses(VqCatalogueRegistrar&)
{
}
