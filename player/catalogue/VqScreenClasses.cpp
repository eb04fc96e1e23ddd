/*
 * Screen group registration: adds the level section and screen model classes, in that order.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelLevelSection.h"
#include "catalogue/VqModelScreen.h"

void registerScreenClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelLevelSection>();
    registrar.add<VqModelScreen>();
}
