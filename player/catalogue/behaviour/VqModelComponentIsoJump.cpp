/*
 * Builds the Ghost Jump's fifteen attributes and keeps its collision outline in step with file
 * reading. A new component gets a placeholder outline right after create. Both connection readers
 * route the base reading through readConnectionsReplacingShape. The sprite container comes only
 * from the in-air "Animation" and never from "Ground".
 */
#include "catalogue/behaviour/VqModelComponentIsoJump.h"

#include "catalogue/media/VqModelSpriteContainer.h"
#include "catalogue/behaviour/VqPlaceholderShape.h"

using IsoJump = VqModelComponentIsoJump;

const auto& IsoJump::attributeTable()
{
    // Defaults are a velocity of (0, 50), gravity of (0, 100), speed 1, duration 0.75 s, timeout
    // 0.25 s and a count of one jump. The other entries get no default here.
    static const VqAttributeTable table{
        vqAttribute(&IsoJump::m_jumpVelocity, "Jump Velocity", CCPoint(0.0f, 50.0f)),
        vqAttribute(&IsoJump::m_jumpGravity, "Jump Gravity", CCPoint(0.0f, 100.0f)),
        vqAttribute(&IsoJump::m_jumpSpeed, "Jump Speed", 1.0f),
        vqAttribute(&IsoJump::m_jumpDuration, "Jump Duration", 0.75f),
        vqAttribute(&IsoJump::m_jumpTimeout, "Jump Timeout", 0.25f),
        vqAttribute(&IsoJump::m_jumpCount, "Jump Count", 1.0f),
        vqAttribute(&IsoJump::m_continuousJump, "Continuous Jump"),
        vqAttribute(&IsoJump::m_activateOnRelease, "Activate On Release"),
        vqAttribute(&IsoJump::m_event, "Event"),
        vqAttribute(&IsoJump::m_syncronizeAnimation, "Syncronize Animation"),
        vqAttribute(&IsoJump::m_collisionShape, "Collision Shape"),
        vqAttribute(&IsoJump::m_animation, "Animation"),
        vqAttribute(&IsoJump::m_ground, "Ground"),
        vqAttribute(&IsoJump::m_jumpSound, "Jump Sound"),
        vqAttribute(&IsoJump::m_doubleJumpSound, "Double Jump Sound"),
    };
    return table;
}

IsoJump::VqModelComponentIsoJump(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
    // Only a new component gets the placeholder, after create has set m_collisionShape. The copy
    // constructor does not call this.
    holdPlaceholderShape(m_collisionShape);
}

IsoJump::VqModelComponentIsoJump(const IsoJump& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

void IsoJump::unpackConnections(const VqMessagePack& map)
{
    readConnectionsReplacingShape(m_collisionShape, [&] { VqModelClass::unpackConnections(map); });
}

void IsoJump::initConnectionsWithDictionary(CCDictionary* dictionary)
{
    readConnectionsReplacingShape(m_collisionShape, [&] { VqModelClass::initConnectionsWithDictionary(dictionary); });
}

// Returns null when the Animation attribute pointer is null, and otherwise whatever sprite
// container that attribute reports.
std::shared_ptr<VqModelSpriteContainer> IsoJump::spriteContainer() const
{
    return m_animation ? m_animation->spriteContainer() : nullptr;
}
