/*
 * Registers the eight media model classes with the catalogue registrar, one add call each. These
 * cover sprites, sounds, fonts, polygon and circle shapes, sprite containers, animations and
 * atlases.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/media/VqModelAtlas.h"
#include "catalogue/media/VqModelCircle.h"
#include "catalogue/media/VqModelFont.h"
#include "catalogue/media/VqModelPolygon.h"
#include "catalogue/media/VqModelSound.h"
#include "catalogue/media/VqModelSprite.h"
#include "catalogue/media/VqModelSpriteContainer.h"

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
