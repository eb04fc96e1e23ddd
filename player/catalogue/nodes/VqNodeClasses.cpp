/*
 * Registers the three screen-graph node classes with the catalogue registrar: worlds, menus and
 * the start menu.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/nodes/VqNodeScene.h"
#include "catalogue/nodes/VqNodeUI.h"

void registerNodeClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqNodeScene>();
    registrar.add<VqNodeUI>();
    registrar.add<VqNodeUIStart>();
}
