/*
 * Creates the Advanced Move's eleven attributes, none with a default in the table. Both velocities
 * are marked empty by default, so a fresh move touches no velocity until a part is filled in. Like
 * the Ghost Jump, it keeps a placeholder collision outline that file reading can replace. It takes
 * its sprite container from its animation and reads the affected asset's id from text.
 */
#include "catalogue/behaviour/VqModelComponentMove.h"

#include "catalogue/VqDecimalText.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "catalogue/VqOptionalValue.h"
#include "catalogue/behaviour/VqPlaceholderShape.h"

const auto& VqModelComponentMove::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelComponentMove::m_collisionShape, "Collision Shape"),
        vqAttribute(&VqModelComponentMove::m_animation, "Animation"),
        vqAttribute(&VqModelComponentMove::m_sound, "Sound"),
        vqAttribute(&VqModelComponentMove::m_activateOnRelease, "Activate On Release"),
        vqAttribute(&VqModelComponentMove::m_forcedSwitchButton, "Forced Switch Button"),
        vqAttribute(&VqModelComponentMove::m_linearVelocity, "Linear Velocity"),
        vqAttribute(&VqModelComponentMove::m_angularVelocity, "Angular Velocity"),
        vqAttribute(&VqModelComponentMove::m_mathematicalOperation, "Mathematical Operation"),
        vqAttribute(&VqModelComponentMove::m_event, "Event"),
        vqAttribute(&VqModelComponentMove::m_affectedAsset, "Affected asset"),
        vqAttribute(&VqModelComponentMove::m_timeout, "Timeout"),
    };
    return table;
}

VqModelComponentMove::VqModelComponentMove(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
    // Runs after create, because before create these pointers are null.
    makeEmptyByDefault(m_linearVelocity);
    makeEmptyByDefault(m_angularVelocity);
    holdPlaceholderShape(m_collisionShape);
}

VqModelComponentMove::VqModelComponentMove(const VqModelComponentMove& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

void VqModelComponentMove::unpackConnections(const VqMessagePack& map)
{
    readConnectionsReplacingShape(m_collisionShape, [&] { VqModelClass::unpackConnections(map); });
}

void VqModelComponentMove::initConnectionsWithDictionary(CCDictionary* dictionary)
{
    // Gets the same wrapping as unpackConnections, so both ways of reading connections treat the
    // outline alike.
    readConnectionsReplacingShape(m_collisionShape, [&] { VqModelClass::initConnectionsWithDictionary(dictionary); });
}

std::shared_ptr<VqModelSpriteContainer> VqModelComponentMove::spriteContainer() const
{
    return m_animation ? m_animation->spriteContainer() : nullptr;
}

// Parses the text with numberFromText<int>; for example, "7" gives 7.
int VqModelComponentMove::affectedAssetId() const
{
    return numberFromText<int>(attributeValue(m_affectedAsset));
}
