// VqModelAssetObstacle: the pictures and sounds of a unit (platform, enemy, bullet, ...),
// defined once and shared by every unit placed with it. The character makes one at run
// time for its bullets.
#pragma once

#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/objects/VqModelAsset.h"
#include "catalogue/media/VqModelSound.h"

#include <memory>
#include <string>

class VqModelAssetObstacle : public VqModelClass<VqModelAssetObstacle, VqModelAsset> {
public:
    static constexpr const char kClassName[] = "VqModelAssetObstacle";

    // A new obstacle named `name`, with every attribute at its default.
    static std::shared_ptr<VqModelAssetObstacle> create(const std::string& name);

    explicit VqModelAssetObstacle(const std::string& name = "Obstacle");
    VqModelAssetObstacle(const VqModelAssetObstacle& source);

    // The container that "Idle Animation" was last made to animate.
    std::shared_ptr<VqModelSpriteContainer> spriteContainer() const override;

    std::shared_ptr<VqModelAnimation> idleAnimation() const { return attributeValue(m_idleAnimation); }
    std::shared_ptr<VqModelAnimation> defeatedAnimation() const { return attributeValue(m_defeatedAnimation); }
    std::shared_ptr<VqModelSound> idleSound() const { return attributeValue(m_idleSound); }
    std::shared_ptr<VqModelSound> deathSound() const { return attributeValue(m_deathSound); }
    std::shared_ptr<VqModelSound> wakeUpSound() const { return attributeValue(m_wakeUpSound); }

    // Notifies when the animation changed.
    void setIdleAnimation(const std::shared_ptr<VqModelAnimation>& animation);
    // Makes "Idle Animation" show the container and the outline a box of its size; with
    // no container the outline is a 10 by 10 box at the origin.
    void setIdleAnimationAndShape(const std::shared_ptr<VqModelSpriteContainer>& container);

private:
    static const auto& attributeTable();

    VqAttributeAnimation* m_idleAnimation = nullptr;
    VqAttributeAnimation* m_defeatedAnimation = nullptr;
    VqAttributeSound* m_idleSound = nullptr;
    VqAttributeSound* m_deathSound = nullptr;
    VqAttributeSound* m_wakeUpSound = nullptr;
};
