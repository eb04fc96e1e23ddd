// Placed power-ups for tests: their asset has the given "Powerup Type" and appears on
// every roll ("Appearance Chance" 100), so creation never depends on the random roll.
#pragma once

#include "ScreenTestSupport.h"

#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "model/VqMakeModel.h"

#include <memory>
#include <string>

namespace powerup_test {

inline std::shared_ptr<VqModelObjectAssetPowerup> placedPowerup(const std::string& type = "kPowerupCoin")
{
    auto asset = makeModel<VqModelAssetPowerup>();
    screen_test::setAttribute<VqAttributeStringList>(*asset, "Powerup Type", type);
    screen_test::setAttribute<VqAttributeFloat>(*asset, "Appearance Chance", 100.0f);
    auto placed = makeModel<VqModelObjectAssetPowerup>();
    placed->setAsset(asset);
    return placed;
}

} // namespace powerup_test
