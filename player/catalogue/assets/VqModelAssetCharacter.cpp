/*
 * Declares the character asset model's attributes in one table: animations, sounds, ground
 * collision, shadow and tilt flags, game-over delay, camera effects and purchase details. The
 * default constructor creates every attribute in row order and only then stores defaults; Cast
 * Shadow is the one row with a default, true. The copy constructor rebinds each member to the
 * copy's cloned attribute of the same display name and exact class. spriteContainer reads through
 * the default animation attribute.
 */
#include "catalogue/assets/VqModelAssetCharacter.h"

const auto& VqModelAssetCharacter::attributeTable()
{
    using Self = VqModelAssetCharacter;
    // A function-local static, built once and shared by every instance; its row order is also the
    // pack order.
    static const VqAttributeTable table{
        vqAttribute(&Self::m_defaultAnimation, "Default Animation"),
        vqAttribute(&Self::m_shootingAnimation, "Shooting Animation"),
        vqAttribute(&Self::m_bulletAnimation, "Bullet Animation"),
        vqAttribute(&Self::m_jumpAnimation, "Jump Animation"),
        vqAttribute(&Self::m_moveAnimation, "Move Animation"),
        vqAttribute(&Self::m_defeatedAnimation, "Defeated Animation"),
        vqAttribute(&Self::m_jumpSound, "Jump Sound"),
        vqAttribute(&Self::m_shootSound, "Shoot Sound"),
        vqAttribute(&Self::m_defeatedSound, "Defeated Sound"),
        vqAttribute(&Self::m_groundCollision, "Ground Collision"),
        vqAttribute(&Self::m_castShadow, "Cast Shadow", true),
        vqAttribute(&Self::m_autoTilt, "Auto Tilt"),
        vqAttribute(&Self::m_gameOverDelay, "Game Over Delay"),
        vqAttribute(&Self::m_cameraShake, "Camera Shake"),
        vqAttribute(&Self::m_cameraFlash, "Camera Flash"),
        vqAttribute(&Self::m_fallAttribute, "Fall Attribute"),
        vqAttribute(&Self::m_purchaseMethod, "Purchase Method"),
        vqAttribute(&Self::m_adNetwork, "Ad Network"),
        vqAttribute(&Self::m_storeIdentifier, "Store Identifier"),
        vqAttribute(&Self::m_webLink, "Web Link"),
        vqAttribute(&Self::m_price, "Price"),
    };
    return table;
}

VqModelAssetCharacter::VqModelAssetCharacter(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelAssetCharacter::VqModelAssetCharacter(const VqModelAssetCharacter& source) : VqModelClass(source)
{
    // A member whose attribute was lost or replaced in the copy stays null, which is why
    // spriteContainer checks its pointer.
    attributeTable().bind(*this);
}

std::shared_ptr<VqModelSpriteContainer> VqModelAssetCharacter::spriteContainer() const
{
    // Null when the default animation attribute is missing; otherwise the container that this
    // attribute reports.
    return m_defaultAnimation ? m_defaultAnimation->spriteContainer() : nullptr;
}
