#include "objects/powerups/VqPObjectAssetPowerup.h"

VqPObjectAssetPowerup::VqPObjectAssetPowerup(std::shared_ptr<VqModel> model) : VqPObjectAsset(std::move(model))
{
    setTypeFlags(kVqTypePowerup);
}
