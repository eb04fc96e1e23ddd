// VqModelComponentIsoJump: the "Ghost Jump": on its event ("kButton", "kSwitch",
// "kSwipe") the owner jumps along its own path (velocity, gravity, speed, duration),
// detached from the physics world, up to "Jump Count" times before it lands again,
// with its own outline, animations (in the air and on the ground) and sounds.
#pragma once

#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "catalogue/media/VqModelPolygon.h"
#include "catalogue/media/VqModelSound.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"

#include <memory>
#include <string>

class VqModelComponentIsoJump : public VqModelClass<VqModelComponentIsoJump, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentIsoJump";

    explicit VqModelComponentIsoJump(const std::string& name = "Ghost Jump");
    VqModelComponentIsoJump(const VqModelComponentIsoJump& source);

    // A file's outline replaces the placeholder, which leaves the controller.
    void unpackConnections(const VqMessagePack& map) override;
    void initConnectionsWithDictionary(CCDictionary* dictionary) override;
    // The sprite container the jump animation shows.
    std::shared_ptr<VqModelSpriteContainer> spriteContainer() const override;

    const CCPoint& jumpVelocity() const { return attributeValue(m_jumpVelocity); }
    const CCPoint& jumpGravity() const { return attributeValue(m_jumpGravity); }
    float jumpSpeed() const { return attributeValue(m_jumpSpeed); }
    // Seconds.
    float jumpDuration() const { return attributeValue(m_jumpDuration); }
    // Seconds.
    float jumpTimeout() const { return attributeValue(m_jumpTimeout); }
    float jumpCount() const { return attributeValue(m_jumpCount); }
    bool continuousJump() const { return attributeValue(m_continuousJump); }
    bool activateOnRelease() const { return attributeValue(m_activateOnRelease); }
    const std::string& event() const { return attributeValue(m_event); }
    bool syncronizeAnimation() const { return attributeValue(m_syncronizeAnimation); }
    std::shared_ptr<VqModelPolygon> collisionShape() const { return attributeValue(m_collisionShape); }
    std::shared_ptr<VqModelAnimation> animation() const { return attributeValue(m_animation); }
    std::shared_ptr<VqModelAnimation> ground() const { return attributeValue(m_ground); }
    std::shared_ptr<VqModelSound> jumpSound() const { return attributeValue(m_jumpSound); }
    std::shared_ptr<VqModelSound> doubleJumpSound() const { return attributeValue(m_doubleJumpSound); }

private:
    static const auto& attributeTable();

    VqAttributePoint* m_jumpVelocity = nullptr;
    VqAttributePoint* m_jumpGravity = nullptr;
    VqAttributeFloat* m_jumpSpeed = nullptr;
    VqAttributeFloat* m_jumpDuration = nullptr;
    VqAttributeFloat* m_jumpTimeout = nullptr;
    VqAttributeFloat* m_jumpCount = nullptr;
    VqAttributeBool* m_continuousJump = nullptr;
    VqAttributeBool* m_activateOnRelease = nullptr;
    VqAttributeStringList* m_event = nullptr;
    VqAttributeBool* m_syncronizeAnimation = nullptr;
    VqAttributeShape* m_collisionShape = nullptr;
    VqAttributeAnimation* m_animation = nullptr;
    VqAttributeAnimation* m_ground = nullptr;
    VqAttributeSound* m_jumpSound = nullptr;
    VqAttributeSound* m_doubleJumpSound = nullptr;
};
