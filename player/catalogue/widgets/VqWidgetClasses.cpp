#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/widgets/VqModelObjectControls.h"
#include "catalogue/widgets/VqModelObjectLockButton.h"

// Adds the three widget model classes to the catalogue, so that records naming their class names
// can be built.
void registerWidgetClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelObjectLoadingBar>();
    registrar.add<VqModelObjectLockButton>();
    registrar.add<VqModelObjectSwipeControl>();
}
