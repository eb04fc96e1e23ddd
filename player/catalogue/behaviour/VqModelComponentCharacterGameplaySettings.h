// VqModelComponentCharacterGameplaySettings: the physics and control values a game
// field runs with while this character plays (speeds, forces, drags, jump limits and
// four switches). A child of a character asset; the running gameplay settings copy all
// sixteen values when the character is set up.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"

#include <string>

// Each getter reads one attribute through attributeValue and the class adds no logic of its own. A
// new value therefore needs a table entry, a pointer field and a getter, added together.
class VqModelComponentCharacterGameplaySettings
    : public VqModelClass<VqModelComponentCharacterGameplaySettings, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentCharacterGameplaySettings";

    // The default argument makes this the default constructor too. explicit stops a std::string
    // from converting into a settings component without notice.
    explicit VqModelComponentCharacterGameplaySettings(const std::string& name = "Character Gameplay Settings");
    VqModelComponentCharacterGameplaySettings(const VqModelComponentCharacterGameplaySettings& source);

    // Defaults to (27, 0) in the table.
    const CCPoint& maxSpeed() const { return attributeValue(m_maxSpeed); }
    // Defaults to (0, 50).
    const CCPoint& bounceForce() const { return attributeValue(m_bounceForce); }
    // The table gives no default here.
    const CCPoint& jumpForce() const { return attributeValue(m_jumpForce); }
    // Seconds.
    float jumpTimeout() const { return attributeValue(m_jumpTimeout); }
    // Stored as a float, with no default given in the table.
    float jumpCounter() const { return attributeValue(m_jumpCounter); }
    // Defaults to 0.01.
    float groundThreshold() const { return attributeValue(m_groundThreshold); }
    bool jumpFromGround() const { return attributeValue(m_jumpFromGround); }
    float leftLeanForce() const { return attributeValue(m_leftLeanForce); }
    float rightLeanForce() const { return attributeValue(m_rightLeanForce); }
    float platformFriction() const { return attributeValue(m_platformFriction); }
    // Defaults to 1.
    float rotationDrag() const { return attributeValue(m_rotationDrag); }
    // Defaults to (1, 1).
    const CCPoint& airDrag() const { return attributeValue(m_airDrag); }
    bool directMovement() const { return attributeValue(m_directMovement); }
    // This is the only bool the table gives a default, which is true.
    bool forcedMovement() const { return attributeValue(m_forcedMovement); }
    bool fixedRotation() const { return attributeValue(m_fixedRotation); }
    bool imageDirection() const { return attributeValue(m_imageDirection); }

private:
    static const auto& attributeTable();

    // Null until the constructor's create or bind sets it from the table.
    VqAttributePoint* m_maxSpeed = nullptr;
    VqAttributePoint* m_bounceForce = nullptr;
    VqAttributePoint* m_jumpForce = nullptr;
    VqAttributeFloat* m_jumpTimeout = nullptr;
    VqAttributeFloat* m_jumpCounter = nullptr;
    VqAttributeFloat* m_groundThreshold = nullptr;
    VqAttributeBool* m_jumpFromGround = nullptr;
    VqAttributeFloat* m_leftLeanForce = nullptr;
    VqAttributeFloat* m_rightLeanForce = nullptr;
    VqAttributeFloat* m_platformFriction = nullptr;
    VqAttributeFloat* m_rotationDrag = nullptr;
    VqAttributePoint* m_airDrag = nullptr;
    VqAttributeBool* m_directMovement = nullptr;
    VqAttributeBool* m_forcedMovement = nullptr;
    VqAttributeBool* m_fixedRotation = nullptr;
    VqAttributeBool* m_imageDirection = nullptr;
};
