// VqModelComponentMove: the "Advanced Move": on its event ("kButton", "kSwitch",
// "kSwipe", "kEventCollision", "kEventStart") it sets or changes ("kAdd",
// "kMultiply") the velocities of its owner, or of the asset named in "Affected asset",
// for "Timeout" seconds, showing its animation and outline and playing its sound.
// Each velocity part may be left empty: that part is then not touched.
#pragma once

#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "catalogue/media/VqModelPolygon.h"
#include "catalogue/media/VqModelSound.h"
#include "catalogue/VqOptionalValue.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"

#include <memory>
#include <string>

class VqModelComponentMove : public VqModelClass<VqModelComponentMove, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentMove";

    explicit VqModelComponentMove(const std::string& name = "Advanced Move");
    VqModelComponentMove(const VqModelComponentMove& source);

    // A file's outline replaces the placeholder, which leaves the controller.
    void unpackConnections(const VqMessagePack& map) override;
    void initConnectionsWithDictionary(CCDictionary* dictionary) override;
    // The sprite container the move's animation shows.
    std::shared_ptr<VqModelSpriteContainer> spriteContainer() const override;

    std::shared_ptr<VqModelPolygon> collisionShape() const { return attributeValue(m_collisionShape); }
    std::shared_ptr<VqModelAnimation> animation() const { return attributeValue(m_animation); }
    std::shared_ptr<VqModelSound> sound() const { return attributeValue(m_sound); }
    bool activateOnRelease() const { return attributeValue(m_activateOnRelease); }
    bool forcedSwitchButton() const { return attributeValue(m_forcedSwitchButton); }
    const CCPoint& linearVelocity() const { return attributeValue(m_linearVelocity); }
    bool hasLinearVelocityX() const { return hasValueX(m_linearVelocity); }
    bool hasLinearVelocityY() const { return hasValueY(m_linearVelocity); }
    // Degrees per second.
    float angularVelocity() const { return attributeValue(m_angularVelocity); }
    bool hasAngularVelocity() const { return hasValue(m_angularVelocity); }
    const std::string& mathematicalOperation() const { return attributeValue(m_mathematicalOperation); }
    const std::string& event() const { return attributeValue(m_event); }
    // The id in "Affected asset"; 0 when it holds no number.
    int affectedAssetId() const;
    // Seconds.
    float timeout() const { return attributeValue(m_timeout); }

private:
    static const auto& attributeTable();

    VqAttributeShape* m_collisionShape = nullptr;
    VqAttributeAnimation* m_animation = nullptr;
    VqAttributeSound* m_sound = nullptr;
    VqAttributeBool* m_activateOnRelease = nullptr;
    VqAttributeBool* m_forcedSwitchButton = nullptr;
    VqAttributePoint* m_linearVelocity = nullptr;
    VqAttributeFloat* m_angularVelocity = nullptr;
    VqAttributeStringList* m_mathematicalOperation = nullptr;
    VqAttributeStringList* m_event = nullptr;
    VqAttributeStringList* m_affectedAsset = nullptr;
    VqAttributeFloat* m_timeout = nullptr;
};
