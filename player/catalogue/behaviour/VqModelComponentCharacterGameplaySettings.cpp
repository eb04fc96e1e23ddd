/*
 * Builds a character's sixteen gameplay attributes from one static table. The table pairs each
 * pointer field with its display name and, for seven of the fields, a default value. A new
 * component runs create on the table, and a copy runs bind.
 */
#include "catalogue/behaviour/VqModelComponentCharacterGameplaySettings.h"

using Settings = VqModelComponentCharacterGameplaySettings;

// As a function-local static, the table is built on the first call and then shared by every
// instance, so no entry may depend on a particular object.
const auto& Settings::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&Settings::m_maxSpeed, "Max Speed", CCPoint(27.0f, 0.0f)),
        vqAttribute(&Settings::m_bounceForce, "Bounce Force", CCPoint(0.0f, 50.0f)),
        vqAttribute(&Settings::m_jumpForce, "Jump Force"),
        vqAttribute(&Settings::m_jumpTimeout, "Jump Timeout", 0.25f),
        vqAttribute(&Settings::m_jumpCounter, "Jump Counter"),
        vqAttribute(&Settings::m_groundThreshold, "Ground Threshold", 0.01f),
        vqAttribute(&Settings::m_jumpFromGround, "Jump From Ground"),
        vqAttribute(&Settings::m_leftLeanForce, "Left Lean Force"),
        vqAttribute(&Settings::m_rightLeanForce, "Right Lean Force"),
        vqAttribute(&Settings::m_platformFriction, "Platform Friction"),
        vqAttribute(&Settings::m_rotationDrag, "Rotation Drag", 1.0f),
        vqAttribute(&Settings::m_airDrag, "Air Drag", CCPoint(1.0f, 1.0f)),
        vqAttribute(&Settings::m_directMovement, "Direct Movement"),
        vqAttribute(&Settings::m_forcedMovement, "Forced Movement", true),
        vqAttribute(&Settings::m_fixedRotation, "Fixed Rotation"),
        vqAttribute(&Settings::m_imageDirection, "Image Direction"),
    };
    return table;
}

Settings::VqModelComponentCharacterGameplaySettings(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

// A user-written copy constructor leaves each pointer field at its nullptr initializer. bind must
// point the fields at this object's attributes, or every getter would see null pointers.
Settings::VqModelComponentCharacterGameplaySettings(const Settings& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}
