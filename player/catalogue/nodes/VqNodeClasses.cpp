#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqNodeScene.h"
#include "catalogue/VqNodeUI.h"

void registerNodeClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqNodeScene>();
    registrar.add<VqNodeUI>();
    registrar.add<VqNodeUIStart>();
}
