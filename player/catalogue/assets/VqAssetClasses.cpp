/*
 * Asset group registration: adds the character, obstacle and power-up asset models and the four
 * object-asset classes. Every one of these names is also listed in catalogueClassOrder, so
 * registerAll registers them in that table's order and not in the order added here. The base
 * VqModelAsset class is not added by this group.
 */
#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"

void registerAssetClasses(VqCatalogueRegistrar& registrar)
{
    registrar.add<VqModelAssetCharacter>();
    registrar.add<VqModelAssetObstacle>();
    registrar.add<VqModelAssetPowerup>();
    registrar.add<VqModelObjectAsset>();
    registrar.add<VqModelObjectAssetCharacter>();
    registrar.add<VqModelObjectAssetPowerup>();
    registrar.add<VqModelObjectAssetUnit>();
}
