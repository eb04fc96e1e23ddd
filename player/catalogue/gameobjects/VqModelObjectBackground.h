// VqModelObjectBackground: one scrolling layer of the game field's background: the
// picture it tiles, how fast it scrolls against the camera ("Speed"), where its tiling
// starts and whether it keeps its rotation when the gameplay direction turns.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSprite.h"

#include <memory>
#include <string>

class VqModelObjectBackground : public VqModelClass<VqModelObjectBackground, VqModelObject> {
public:
    static constexpr const char kClassName[] = "VqModelObjectBackground";

    explicit VqModelObjectBackground(const std::string& name = "Untitled");
    VqModelObjectBackground(const VqModelObjectBackground& source);

    // The "Image" container.
    std::shared_ptr<VqModelSpriteContainer> spriteContainer() const override { return attributeValue(m_image); }
    float speed() const { return attributeValue(m_speed); }
    float tilingOffset() const { return attributeValue(m_tilingOffset); }
    bool fixedRotation() const { return attributeValue(m_fixedRotation); }

private:
    static const auto& attributeTable();

    VqAttributeSprite* m_image = nullptr;
    VqAttributeFloat* m_speed = nullptr;
    VqAttributeFloat* m_tilingOffset = nullptr;
    VqAttributeBool* m_fixedRotation = nullptr;
};
