#include "catalogue/VqCatalogueGroups.h"

#include "catalogue/VqModelAssetCharacter.h"
#include "catalogue/VqModelAssetObstacle.h"
#include "catalogue/VqModelAssetPowerup.h"
#include "catalogue/VqModelObjectAsset.h"
#include "catalogue/VqModelObjectAssetCharacter.h"
#include "catalogue/VqModelObjectAssetPowerup.h"
#include "catalogue/VqModelObjectAssetUnit.h"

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
