/*
 * Registers the game-object model classes with the catalogue registrar, one add call per class,
 * nine in all. Each call passes only the class as a template argument. Any class registered here
 * must have its header visible in this unit, which is why the list of includes matches the classes
 * added.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/gameobjects/VqModelLinker.h"
#include "catalogue/gameobjects/VqModelObjectBackground.h"
#include "catalogue/gameobjects/VqModelObjectCharacterSelector.h"
#include "catalogue/gameobjects/VqModelObjectEventObserver.h"
#include "catalogue/gameobjects/VqModelObjectFlag.h"
#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "catalogue/gameobjects/VqModelObjectManipulator.h"
#include "catalogue/gameobjects/VqModelObjectUnlocker.h"

void registerGameObjectClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelLinker>();
    registrar.add<VqModelObjectAccelerometer>();
    registrar.add<VqModelObjectBackground>();
    registrar.add<VqModelObjectCharacterSelector>();
    registrar.add<VqModelObjectEventObserver>();
    registrar.add<VqModelObjectFlag>();
    registrar.add<VqModelObjectManipulator>();
    registrar.add<VqModelObjectUnlocker>();
    registrar.add<VqModelObjectLabel>();
}
