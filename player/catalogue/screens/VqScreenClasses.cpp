#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelLevelSection.h"
#include "catalogue/VqModelScreen.h"
#include "catalogue/VqModelScreenScene.h"

void registerScreenClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelLevelSection>();
    registrar.add<VqModelScreen>();
    registrar.add<VqModelScreenScene>();
}
