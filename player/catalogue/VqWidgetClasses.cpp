/*
 * Widget group registration: adds the loading bar and swipe control object classes.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelObjectControls.h"

void registerWidgetClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelObjectLoadingBar>();
    registrar.add<VqModelObjectSwipeControl>();
}
