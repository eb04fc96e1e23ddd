// VqModelObjectAssetCharacter: a placed player character. Its getters read through its
// character asset; a placement whose asset is missing or not a character answers the
// plain values (no animations or sounds, false, 0).
#pragma once

#include "catalogue/assets/VqAssetReading.h"
#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAsset.h"

#include <memory>
#include <string>

// Adds no attributes or state of its own; both constructors only pass through to the base, and
// with no attribute member to rebind, the copy is defaulted.
class VqModelObjectAssetCharacter : public VqModelClass<VqModelObjectAssetCharacter, VqModelObjectAsset> {
public:
    static constexpr const char kClassName[] = "VqModelObjectAssetCharacter";

    explicit VqModelObjectAssetCharacter(const std::string& name = "") : VqModelClass(name) {}
    VqModelObjectAssetCharacter(const VqModelObjectAssetCharacter& source) = default;

    // "Asset" when it is exactly a character asset, else empty.
    std::shared_ptr<VqModelAssetCharacter> characterAsset() const { return modelCast<VqModelAssetCharacter>(asset()); }

    // Each getter casts "Asset" again on every call, so a change of asset shows at the next read.
    std::shared_ptr<VqModelAnimation> defaultAnimation() const { return read(&Asset::defaultAnimation); }
    std::shared_ptr<VqModelAnimation> shootingAnimation() const { return read(&Asset::shootingAnimation); }
    std::shared_ptr<VqModelAnimation> bulletAnimation() const { return read(&Asset::bulletAnimation); }
    std::shared_ptr<VqModelAnimation> jumpAnimation() const { return read(&Asset::jumpAnimation); }
    std::shared_ptr<VqModelAnimation> moveAnimation() const { return read(&Asset::moveAnimation); }
    std::shared_ptr<VqModelAnimation> defeatedAnimation() const { return read(&Asset::defeatedAnimation); }
    std::shared_ptr<VqModelSound> jumpSound() const { return read(&Asset::jumpSound); }
    std::shared_ptr<VqModelSound> shootSound() const { return read(&Asset::shootSound); }
    std::shared_ptr<VqModelSound> defeatedSound() const { return read(&Asset::defeatedSound); }
    std::shared_ptr<VqModelSound> groundCollisionSound() const { return read(&Asset::groundCollisionSound); }
    bool castShadow() const { return read(&Asset::castShadow); }
    bool autoTilt() const { return read(&Asset::autoTilt); }
    float cameraShake() const { return read(&Asset::cameraShake); }
    float cameraFlash() const { return read(&Asset::cameraFlash); }
    // Only these fifteen values are forwarded; the game-over delay, purchase values and price must
    // be read through characterAsset().
    float fallAttribute() const { return read(&Asset::fallAttribute); }

private:
    using Asset = VqModelAssetCharacter;

    // Result is deduced from the getter's return type, so a getter that returns a reference makes
    // read return a reference too.
    template <class Result>
    Result read(Result (Asset::*getter)() const) const
    {
        // Taking a member pointer lets one helper serve every getter; the cast result may be empty
        // and is handed to readThroughAsset as it is.
        return readThroughAsset(characterAsset(), getter);
    }
};
