#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelLinker.h"
#include "catalogue/VqModelObjectBackground.h"
#include "catalogue/VqModelObjectCharacterSelector.h"
#include "catalogue/VqModelObjectEventObserver.h"
#include "catalogue/VqModelObjectFlag.h"
#include "catalogue/VqModelObjectLabel.h"
#include "catalogue/VqModelObjectManipulator.h"
#include "catalogue/VqModelObjectUnlocker.h"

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
