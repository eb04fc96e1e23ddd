#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelAnimation.h"
#include "catalogue/VqModelAtlas.h"
#include "catalogue/VqModelCircle.h"
#include "catalogue/VqModelFont.h"
#include "catalogue/VqModelPolygon.h"
#include "catalogue/VqModelSound.h"
#include "catalogue/VqModelSprite.h"
#include "catalogue/VqModelSpriteContainer.h"

void registerMediaClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelSprite>();
    registrar.add<VqModelSound>();
    registrar.add<VqModelFont>();
    registrar.add<VqModelPolygon>();
    registrar.add<VqModelCircle>();
    registrar.add<VqModelSpriteContainer>();
    registrar.add<VqModelAnimation>();
    registrar.add<VqModelAtlas>();
}
