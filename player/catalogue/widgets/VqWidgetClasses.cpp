#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelObjectControls.h"
#include "catalogue/VqModelObjectLockButton.h"

void registerWidgetClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelObjectLoadingBar>();
    registrar.add<VqModelObjectLockButton>();
    registrar.add<VqModelObjectSwipeControl>();
}
