// VqModelAssetCharacter: the player character as the editor defines it once: its
// animations and sounds, how the game field treats it (shadow, tilt, game-over delay,
// camera effects, falling) and how it is bought ("Purchase Method": "kFree",
// "kInGameCurrency", "kInAppPurchase", "kRewardedVideos" or "kWebLink").
#pragma once

#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/objects/VqModelAsset.h"
#include "catalogue/media/VqModelSound.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"

#include <memory>
#include <string>

// VqModelObjectAssetCharacter reads these getters through a placement and answers plain values
// when the placed asset is not exactly this class, so a getter added here reaches placed
// characters only once a matching forwarder is added there too.
class VqModelAssetCharacter : public VqModelClass<VqModelAssetCharacter, VqModelAsset> {
public:
    static constexpr const char kClassName[] = "VqModelAssetCharacter";

    // The default name is empty, where the obstacle and power-up assets default to "Obstacle" and
    // "Powerup".
    explicit VqModelAssetCharacter(const std::string& name = "");
    VqModelAssetCharacter(const VqModelAssetCharacter& source);

    // The container that "Default Animation" was last made to animate.
    std::shared_ptr<VqModelSpriteContainer> spriteContainer() const override;

    // Each getter passes its member pointer to attributeValue, so its return type follows the
    // attribute kind below: animations and sounds as shared pointers, flags as bool, numbers as
    // float, strings by const reference.
    std::shared_ptr<VqModelAnimation> defaultAnimation() const { return attributeValue(m_defaultAnimation); }
    std::shared_ptr<VqModelAnimation> shootingAnimation() const { return attributeValue(m_shootingAnimation); }
    std::shared_ptr<VqModelAnimation> bulletAnimation() const { return attributeValue(m_bulletAnimation); }
    std::shared_ptr<VqModelAnimation> jumpAnimation() const { return attributeValue(m_jumpAnimation); }
    std::shared_ptr<VqModelAnimation> moveAnimation() const { return attributeValue(m_moveAnimation); }
    std::shared_ptr<VqModelAnimation> defeatedAnimation() const { return attributeValue(m_defeatedAnimation); }
    std::shared_ptr<VqModelSound> jumpSound() const { return attributeValue(m_jumpSound); }
    std::shared_ptr<VqModelSound> shootSound() const { return attributeValue(m_shootSound); }
    std::shared_ptr<VqModelSound> defeatedSound() const { return attributeValue(m_defeatedSound); }
    std::shared_ptr<VqModelSound> groundCollisionSound() const { return attributeValue(m_groundCollision); }
    bool castShadow() const { return attributeValue(m_castShadow); }
    bool autoTilt() const { return attributeValue(m_autoTilt); }
    // Seconds.
    float gameOverDelay() const { return attributeValue(m_gameOverDelay); }
    float cameraShake() const { return attributeValue(m_cameraShake); }
    float cameraFlash() const { return attributeValue(m_cameraFlash); }
    float fallAttribute() const { return attributeValue(m_fallAttribute); }
    const std::string& purchaseMethod() const { return attributeValue(m_purchaseMethod); }
    const std::string& adNetwork() const { return attributeValue(m_adNetwork); }
    const std::string& storeIdentifier() const { return attributeValue(m_storeIdentifier); }
    const std::string& webLink() const { return attributeValue(m_webLink); }
    float price() const { return attributeValue(m_price); }

private:
    static const auto& attributeTable();

    // All start null, and none of the getters above checks them for null.
    VqAttributeAnimation* m_defaultAnimation = nullptr;
    VqAttributeAnimation* m_shootingAnimation = nullptr;
    VqAttributeAnimation* m_bulletAnimation = nullptr;
    VqAttributeAnimation* m_jumpAnimation = nullptr;
    VqAttributeAnimation* m_moveAnimation = nullptr;
    VqAttributeAnimation* m_defeatedAnimation = nullptr;
    VqAttributeSound* m_jumpSound = nullptr;
    VqAttributeSound* m_shootSound = nullptr;
    VqAttributeSound* m_defeatedSound = nullptr;
    VqAttributeSound* m_groundCollision = nullptr;
    VqAttributeBool* m_castShadow = nullptr;
    VqAttributeBool* m_autoTilt = nullptr;
    VqAttributeFloat* m_gameOverDelay = nullptr;
    VqAttributeFloat* m_cameraShake = nullptr;
    VqAttributeFloat* m_cameraFlash = nullptr;
    VqAttributeFloat* m_fallAttribute = nullptr;
    VqAttributeStringList* m_purchaseMethod = nullptr;
    VqAttributeStringList* m_adNetwork = nullptr;
    VqAttributeString* m_storeIdentifier = nullptr;
    VqAttributeString* m_webLink = nullptr;
    VqAttributeFloat* m_price = nullptr;
};
