/*
 * Builds the obstacle's five media attributes from one shared table and ties its picture and
 * collision outline to the sprite container shown by "Idle Animation".
 */
#include "catalogue/assets/VqModelAssetObstacle.h"

#include "catalogue/buttons/VqModelObjectImage.h"

const auto& VqModelAssetObstacle::attributeTable()
{
    // Built on the first call and shared by every obstacle.
    static const VqAttributeTable table{
        vqAttribute(&VqModelAssetObstacle::m_idleAnimation, "Idle Animation"),
        vqAttribute(&VqModelAssetObstacle::m_defeatedAnimation, "Defeated Animation"),
        vqAttribute(&VqModelAssetObstacle::m_idleSound, "Idle Sound"),
        vqAttribute(&VqModelAssetObstacle::m_deathSound, "Death Sound"),
        vqAttribute(&VqModelAssetObstacle::m_wakeUpSound, "WakeUp Sound"),
    };
    return table;
}

std::shared_ptr<VqModelAssetObstacle> VqModelAssetObstacle::create(const std::string& name)
{
    auto obstacle = std::make_shared<VqModelAssetObstacle>(name);
    // Done after make_shared, since the weak self needs an existing shared owner; an obstacle
    // constructed directly skips this step.
    obstacle->setWeakSelf(obstacle);
    return obstacle;
}

VqModelAssetObstacle::VqModelAssetObstacle(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelAssetObstacle::VqModelAssetObstacle(const VqModelAssetObstacle& source) : VqModelClass(source)
{
    // This constructor does not copy the member pointers, so they start null from their
    // declarations and bind fills them.
    attributeTable().bind(*this);
}

std::shared_ptr<VqModelSpriteContainer> VqModelAssetObstacle::spriteContainer() const
{
    return m_idleAnimation ? m_idleAnimation->spriteContainer() : nullptr;
}

void VqModelAssetObstacle::setIdleAnimation(const std::shared_ptr<VqModelAnimation>& animation)
{
    if (m_idleAnimation) {
        // Does nothing while the attribute pointer is null.
        m_idleAnimation->setValue(animation, false);
    }
}

void VqModelAssetObstacle::setIdleAnimationAndShape(const std::shared_ptr<VqModelSpriteContainer>& container)
{
    if (!container) {
        setBoxCollisionShape(CCSize(10.0f, 10.0f), CCPoint());
        return;
    }
    if (m_idleAnimation) {
        m_idleAnimation->setSpriteContainer(container);
    }
    // The outline is still sized from the container when "Idle Animation" is missing.
    setBoxCollisionShapeFromContainer(*container);
}
