// VqModelObjectFlag: a waving flag placed in the game field: its cloth texture (kept
// out of the atlases: the wave shader samples it whole), its width from pole to tip,
// length and wave. Its body is a 10 by 10 box of its own, never shared with a copy.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/media/VqModelPolygon.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSprite.h"

#include <memory>
#include <string>

class VqModelObjectFlag : public VqModelClass<VqModelObjectFlag, VqModelObjectAsset> {
public:
    static constexpr const char kClassName[] = "VqModelObjectFlag";

    explicit VqModelObjectFlag(const std::string& name = "Flag");
    VqModelObjectFlag(const VqModelObjectFlag& source);

    // Its own box.
    std::shared_ptr<VqModelPolygon> collisionShape() const override { return m_shape; }
    // 60 by 60 whatever the time.
    CCSize contentSize(float) const override { return {60.0f, 60.0f}; }

    std::shared_ptr<VqModelSpriteContainer> texture() const { return attributeValue(m_texture); }
    float startWidth() const { return attributeValue(m_startWidth); }
    float endWidth() const { return attributeValue(m_endWidth); }
    float speed() const { return attributeValue(m_speed); }
    float length() const { return attributeValue(m_length); }
    float waveHeight() const { return attributeValue(m_waveHeight); }
    float waveLength() const { return attributeValue(m_waveLength); }

private:
    static const auto& attributeTable();
    static std::shared_ptr<VqModelPolygon> makeBox();

    VqAttributeSprite* m_texture = nullptr;
    VqAttributeFloat* m_startWidth = nullptr;
    VqAttributeFloat* m_endWidth = nullptr;
    VqAttributeFloat* m_speed = nullptr;
    VqAttributeFloat* m_length = nullptr;
    VqAttributeFloat* m_waveHeight = nullptr;
    VqAttributeFloat* m_waveLength = nullptr;
    std::shared_ptr<VqModelPolygon> m_shape = makeBox();
};
