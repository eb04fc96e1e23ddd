// VqModelObjectAssetPowerup: a placed power-up. Its getters read through its power-up
// asset; a placement whose asset is missing or not a power-up answers the plain values
// (no type, no animations or sounds, no rewards, appearance chance 0).
#pragma once

#include "catalogue/assets/VqAssetReading.h"
#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAsset.h"

#include <memory>
#include <string>

class VqModelObjectAssetPowerup : public VqModelClass<VqModelObjectAssetPowerup, VqModelObjectAsset> {
public:
    static constexpr const char kClassName[] = "VqModelObjectAssetPowerup";

    explicit VqModelObjectAssetPowerup(const std::string& name = "") : VqModelClass(name) {}
    VqModelObjectAssetPowerup(const VqModelObjectAssetPowerup& source) = default;

    // "Asset" when it is exactly a power-up asset, else empty.
    std::shared_ptr<VqModelAssetPowerup> powerupAsset() const { return modelCast<VqModelAssetPowerup>(asset()); }

    std::shared_ptr<VqModelSound> idleSound() const override { return read(&Asset::idleSound); }
    std::shared_ptr<VqModelAnimation> idleAnimation() const { return read(&Asset::idleAnimation); }
    std::shared_ptr<VqModelAnimation> startAnimation() const { return read(&Asset::startAnimation); }
    const std::string& powerupType() const { return read(&Asset::powerupType); }
    const std::string& animationPlacement() const { return read(&Asset::animationPlacement); }
    const std::string& animationBehaviour() const { return read(&Asset::animationBehaviour); }
    std::shared_ptr<VqModelSound> startSound() const { return read(&Asset::startSound); }
    std::shared_ptr<VqModelSound> endSound() const { return read(&Asset::endSound); }
    int rewardCoins() const { return read(&Asset::rewardCoins); }
    int rewardPoints() const { return read(&Asset::rewardPoints); }
    bool showCoinReward() const { return read(&Asset::showCoinReward); }
    bool showPointsReward() const { return read(&Asset::showPointsReward); }
    float duration() const { return read(&Asset::duration); }
    int appearanceChance() const { return read(&Asset::appearanceChance); }
    float cameraShake() const { return read(&Asset::cameraShake); }
    float cameraFlash() const { return read(&Asset::cameraFlash); }

private:
    using Asset = VqModelAssetPowerup;

    template <class Result>
    Result read(Result (Asset::*getter)() const) const
    {
        return readThroughAsset(powerupAsset(), getter);
    }
};
