// VqModelObjectTrail: a textured ribbon drawn behind a moving object: its width from
// start to end, its length and scroll speed in points, and an optional wave.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "catalogue/fieldobjects/VqModelShapedObject.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSprite.h"

#include <memory>
#include <string>

class VqModelObjectTrail : public VqModelClass<VqModelObjectTrail, VqModelShapedObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectTrail";

    explicit VqModelObjectTrail(const std::string& name = "Trail");
    VqModelObjectTrail(const VqModelObjectTrail& source);

    // Drawn as a whole texture, so never packed into an atlas.
    std::shared_ptr<VqModelSpriteContainer> texture() const { return attributeValue(m_texture); }
    float startWidth() const { return attributeValue(m_startWidth); }
    float endWidth() const { return attributeValue(m_endWidth); }
    float speed() const { return attributeValue(m_speed); }
    float length() const { return attributeValue(m_length); }
    float waveHeight() const { return attributeValue(m_waveHeight); }
    float waveLength() const { return attributeValue(m_waveLength); }

private:
    static const auto& attributeTable();

    VqAttributeSprite* m_texture = nullptr;
    VqAttributeFloat* m_startWidth = nullptr;
    VqAttributeFloat* m_endWidth = nullptr;
    VqAttributeFloat* m_speed = nullptr;
    VqAttributeFloat* m_length = nullptr;
    VqAttributeFloat* m_waveHeight = nullptr;
    VqAttributeFloat* m_waveLength = nullptr;
};
