/*
 * Registers the level-section, menu-screen and game-field screen classes with the catalogue
 * registrar.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreen.h"
#include "catalogue/screens/VqModelScreenScene.h"

void registerScreenClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelLevelSection>();
    registrar.add<VqModelScreen>();
    registrar.add<VqModelScreenScene>();
}
