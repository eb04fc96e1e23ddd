// VqModelObjectParticlesEmitter: one emitter of a particles object, holding the
// settings of one engine particle system: texture, particle count and rate, sizes and
// spins, gravity and radial acceleration, speed, angle (degrees) and life (seconds),
// each with its random variation where it has one, colour gradients over a particle's
// life, and the position type. Emitters are the children of a particles model.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeGradient.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeSprite.h"
#include "model/VqAttributeString.h"

#include "base/ccTypes.h"

#include <memory>
#include <string>

class VqModelObjectParticlesEmitter : public VqModelClass<VqModelObjectParticlesEmitter, VqModelObjectAsset> {
public:
    static constexpr const char kClassName[] = "VqModelObjectParticlesEmitter";
    static constexpr CCSize kMarkerSize{30.0f, 30.0f};
    // The engine's position types.
    enum PositionType : int { kFree = 0, kRelative = 1, kGrouped = 2 };

    explicit VqModelObjectParticlesEmitter(const std::string& name = "");
    VqModelObjectParticlesEmitter(const VqModelObjectParticlesEmitter& source);

    CCSize contentSize(float) const override { return kMarkerSize; }

    // Drawn as a whole texture, so never packed into an atlas.
    std::shared_ptr<VqModelSpriteContainer> texture() const { return attributeValue(m_texture); }
    // "Total Particles" as a count: 0 for NaN or values up to 0, the largest unsigned
    // value for huge ones (the particles object caps what it allocates).
    unsigned totalParticles() const;
    // Particles per second.
    float emissionRate() const { return attributeValue(m_emissionRate); }
    bool blendAdditive() const { return attributeValue(m_blendAdditive); }
    float startSize() const { return attributeValue(m_startSize); }
    float startSizeVariation() const { return variation(m_startSize); }
    float endSize() const { return attributeValue(m_endSize); }
    float endSizeVariation() const { return variation(m_endSize); }
    float startSpin() const { return attributeValue(m_startSpin); }
    float startSpinVariation() const { return variation(m_startSpin); }
    float endSpin() const { return attributeValue(m_endSpin); }
    float endSpinVariation() const { return variation(m_endSpin); }
    const CCPoint& gravity() const { return attributeValue(m_gravity); }
    float radialAcceleration() const { return attributeValue(m_radialAcceleration); }
    float radialAccelerationVariation() const { return variation(m_radialAcceleration); }
    float speed() const { return attributeValue(m_speed); }
    float speedVariation() const { return variation(m_speed); }
    float angle() const { return attributeValue(m_angle); }
    float angleVariation() const { return variation(m_angle); }
    float life() const { return attributeValue(m_life); }
    float lifeVariation() const { return variation(m_life); }
    // The stop of exactly that key (0 at birth, 1 at death); opaque black when none.
    ccColor4F colorAt(float key) const { return stopAt(m_color, key); }
    ccColor4F colorVariationAt(float key) const { return stopAt(m_colorVariation, key); }
    PositionType positionType() const;

private:
    static const auto& attributeTable();
    static float variation(const VqAttributeFloat* attribute) { return attribute ? attribute->variableValue() : 0.0f; }
    static ccColor4F stopAt(const VqAttributeGradient* gradient, float key);
    void setDefaultColours();

    VqAttributeSprite* m_texture = nullptr;
    VqAttributeFloat* m_totalParticles = nullptr;
    VqAttributeFloat* m_emissionRate = nullptr;
    VqAttributeBool* m_blendAdditive = nullptr;
    VqAttributeFloat* m_startSize = nullptr;
    VqAttributeFloat* m_endSize = nullptr;
    VqAttributeFloat* m_startSpin = nullptr;
    VqAttributeFloat* m_endSpin = nullptr;
    VqAttributePoint* m_gravity = nullptr;
    VqAttributeFloat* m_radialAcceleration = nullptr;
    VqAttributeFloat* m_speed = nullptr;
    VqAttributeFloat* m_angle = nullptr;
    VqAttributeFloat* m_life = nullptr;
    VqAttributeGradient* m_color = nullptr;
    VqAttributeGradient* m_colorVariation = nullptr;
    VqAttributeStringList* m_positionType = nullptr;
};
