/*
 * Builds the Transform gate's eight attributes and marks every modifier empty, so a fresh gate
 * applies no change until a modifier part is given. "World Space" starts true. A copy binds the
 * table instead, keeping the source's modifiers as they stand.
 */
#include "catalogue/fieldobjects/VqModelObjectLogic.h"

#include "catalogue/VqDecimalText.h"

const auto& VqModelObjectLogic::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelObjectLogic::m_positionModifier, "Position Modifier"),
        vqAttribute(&VqModelObjectLogic::m_rotationModifier, "Rotation Modifier"),
        vqAttribute(&VqModelObjectLogic::m_scaleModifier, "Scale Modifier"),
        vqAttribute(&VqModelObjectLogic::m_worldSpace, "World Space", true),
        vqAttribute(&VqModelObjectLogic::m_linearVelocityModifier, "Linear Velocity Modifier"),
        vqAttribute(&VqModelObjectLogic::m_angularVelocityModifier, "Angular Velocity Modifier"),
        vqAttribute(&VqModelObjectLogic::m_affectedAsset, "Affected asset"),
        vqAttribute(&VqModelObjectLogic::m_affectOperation, "Affect operation"),
    };
    return table;
}

VqModelObjectLogic::VqModelObjectLogic(const std::string& name) : VqModelClass(name, 60.0f)
{
    attributeTable().create(*this);
    // The point modifiers share one loop because the braced list holds only VqAttributePoint
    // pointers; the two float modifiers follow one at a time.
    for (VqAttributePoint* modifier : {m_positionModifier, m_scaleModifier, m_linearVelocityModifier}) {
        makeEmptyByDefault(modifier);
    }
    makeEmptyByDefault(m_rotationModifier);
    makeEmptyByDefault(m_angularVelocityModifier);
}

VqModelObjectLogic::VqModelObjectLogic(const VqModelObjectLogic& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

unsigned VqModelObjectLogic::affectedAssetId() const
{
    // The attribute holds text, and idFromText turns it into the asset id.
    return idFromText(attributeValue(m_affectedAsset));
}
