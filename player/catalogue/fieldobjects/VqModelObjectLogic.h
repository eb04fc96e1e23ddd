// VqModelObjectLogic: the "Transform" gate of the game field: an object that touches it
// (or only the asset named in "Affected asset") has its position, rotation, scale and
// velocities added to, multiplied by or replaced with the modifiers ("Affect
// operation" "kAdd", "kMultiply", "kReplace"), in world or local space. A modifier
// part left empty is not applied; a new gate has none.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/fieldobjects/VqModelShapedObject.h"
#include "catalogue/VqOptionalValue.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"

#include <string>

class VqModelObjectLogic : public VqModelClass<VqModelObjectLogic, VqModelShapedObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectLogic";

    explicit VqModelObjectLogic(const std::string& name = "Transform");
    VqModelObjectLogic(const VqModelObjectLogic& source);

    const CCPoint& positionModifier() const { return attributeValue(m_positionModifier); }
    bool hasPositionModifierX() const { return hasValueX(m_positionModifier); }
    bool hasPositionModifierY() const { return hasValueY(m_positionModifier); }
    // Degrees.
    float rotationModifier() const { return attributeValue(m_rotationModifier); }
    bool hasRotationModifier() const { return hasValue(m_rotationModifier); }
    const CCPoint& scaleModifier() const { return attributeValue(m_scaleModifier); }
    bool hasScaleModifierX() const { return hasValueX(m_scaleModifier); }
    bool hasScaleModifierY() const { return hasValueY(m_scaleModifier); }
    bool worldSpace() const { return attributeValue(m_worldSpace); }
    const CCPoint& linearVelocityModifier() const { return attributeValue(m_linearVelocityModifier); }
    bool hasLinearVelocityModifierX() const { return hasValueX(m_linearVelocityModifier); }
    bool hasLinearVelocityModifierY() const { return hasValueY(m_linearVelocityModifier); }
    // Either axis given.
    bool hasLinearVelocityModifier() const { return hasLinearVelocityModifierX() || hasLinearVelocityModifierY(); }
    float angularVelocityModifier() const { return attributeValue(m_angularVelocityModifier); }
    bool hasAngularVelocityModifier() const { return hasValue(m_angularVelocityModifier); }
    // The asset model id in "Affected asset"; 0 when it begins with no digit.
    unsigned affectedAssetId() const;
    const std::string& affectOperation() const { return attributeValue(m_affectOperation); }

private:
    static const auto& attributeTable();

    VqAttributePoint* m_positionModifier = nullptr;
    VqAttributeFloat* m_rotationModifier = nullptr;
    VqAttributePoint* m_scaleModifier = nullptr;
    VqAttributeBool* m_worldSpace = nullptr;
    VqAttributePoint* m_linearVelocityModifier = nullptr;
    VqAttributeFloat* m_angularVelocityModifier = nullptr;
    VqAttributeStringList* m_affectedAsset = nullptr;
    VqAttributeStringList* m_affectOperation = nullptr;
};
