// VqModelComponentSlide: while its button ("Event" "kEventButton") is held, the owner
// slides: it takes this outline and animation and plays the slide sound.
#pragma once

#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/components/VqModelComponent.h"
#include "catalogue/media/VqModelPolygon.h"
#include "catalogue/media/VqModelSound.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributeString.h"

#include <memory>
#include <string>

class VqModelComponentSlide : public VqModelClass<VqModelComponentSlide, VqModelComponent> {
public:
    static constexpr const char kClassName[] = "VqModelComponentSlide";

    explicit VqModelComponentSlide(const std::string& name = "Slide");
    VqModelComponentSlide(const VqModelComponentSlide& source);

    // The sprite container the slide animation shows.
    std::shared_ptr<VqModelSpriteContainer> spriteContainer() const override;

    std::shared_ptr<VqModelPolygon> collisionShape() const { return attributeValue(m_collisionShape); }
    std::shared_ptr<VqModelAnimation> animation() const { return attributeValue(m_animation); }
    const std::string& event() const { return attributeValue(m_event); }
    std::shared_ptr<VqModelSound> slideSound() const { return attributeValue(m_slideSound); }

private:
    static const auto& attributeTable();

    VqAttributeShape* m_collisionShape = nullptr;
    VqAttributeAnimation* m_animation = nullptr;
    VqAttributeStringList* m_event = nullptr;
    VqAttributeSound* m_slideSound = nullptr;
};
