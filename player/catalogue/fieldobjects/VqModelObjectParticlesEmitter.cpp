/*
 * Builds a particle emitter's attributes, adds its two colour gradients by hand and derives the
 * starting emission rate. It also turns the stored float counts and the position-type text into
 * the values the particle system takes. saturatingCount bounds every float-to-unsigned conversion,
 * and stopAt reads one gradient stop, falling back to opaque black.
 */
#include "catalogue/fieldobjects/VqModelObjectParticlesEmitter.h"

#include "catalogue/VqNumberPreset.h"

#include <climits>

namespace {

using Emitter = VqModelObjectParticlesEmitter;

// Converting a NaN, a negative or a too large float to unsigned is undefined; -1 would
// ask the particle system for four billion particles.
unsigned saturatingCount(float value)
{
    // Written as a negated comparison so a NaN fails too: NaN, -1 and 0 all give 0.
    if (!(value > 0.0f)) {
        return 0;
    }
    // UINT_MAX rounds up to 4294967296.0f as a float, so every value at or above it saturates and
    // every smaller one fits the cast, which truncates (3.7 gives 3).
    if (value >= static_cast<float>(UINT_MAX)) {
        return UINT_MAX;
    }
    return static_cast<unsigned>(value);
}

const ccColor4F kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

const auto& Emitter::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&Emitter::m_texture, "Texture"),
        vqAttribute(&Emitter::m_totalParticles, "Total Particles", 150.0f),
        vqAttribute(&Emitter::m_emissionRate, "Emission Rate"),
        vqAttribute(&Emitter::m_blendAdditive, "Blend Additive"),
        vqAttribute(&Emitter::m_startSize, "Start Size", 50.0f).withFlags(1),
        vqAttribute(&Emitter::m_endSize, "End Size", 50.0f).withFlags(1),
        vqAttribute(&Emitter::m_startSpin, "Start Spin").withFlags(1),
        vqAttribute(&Emitter::m_endSpin, "End Spin").withFlags(1),
        vqAttribute(&Emitter::m_gravity, "Gravity"),
        vqAttribute(&Emitter::m_radialAcceleration, "Radial Acceleration").withFlags(1),
        vqAttribute(&Emitter::m_speed, "Speed", 60.0f).withFlags(1),
        vqAttribute(&Emitter::m_angle, "Angle", 90.0f).withFlags(1),
        vqAttribute(&Emitter::m_life, "Life", 3.0f).withFlags(1),
        vqAttribute(&Emitter::m_positionType, "Position Type"),
    };
    return table;
}

Emitter::VqModelObjectParticlesEmitter(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
    // Gradients hold no single value, so they are placed by hand, before "Position Type".
    const unsigned gradientsAt = static_cast<unsigned>(indexOfAttribute(m_positionType));
    m_color = new VqAttributeGradient(VqKeyName("Color"), nullptr);
    m_colorVariation = new VqAttributeGradient(VqKeyName("Color Variation"), nullptr);
    // Inserting "Color" at the old index of "Position Type" and "Color Variation" just after it
    // moves "Position Type" two places down, so the saved order is gradients first.
    addAttribute(m_color, gradientsAt);
    addAttribute(m_colorVariation, gradientsAt + 1);
    m_texture->setExcludedFromAtlas(true);
    // As many particles per second as keep the whole count alive: 150 over 3 s gives 50.
    m_emissionRate->setValue(static_cast<float>(saturatingCount(static_cast<float>(totalParticles()) / life())));
    presetNumber(m_speed, 20.0f, false);
    presetNumber(m_angle, 10.0f, false);
    presetNumber(m_life, 0.25f, false);
    setDefaultColours();
}

// The gradients are not in the table, so bind leaves them unset; the initializers find them by
// name among the copied attributes.
Emitter::VqModelObjectParticlesEmitter(const Emitter& source)
    : VqModelClass(source),
      m_color(attributeOfClass<VqAttributeGradient>("Color")),
      m_colorVariation(attributeOfClass<VqAttributeGradient>("Color Variation"))
{
    attributeTable().bind(*this);
}

void Emitter::setDefaultColours()
{
    // The colour fades from opaque white at 0 to opaque black at 1; the variation is zero at both
    // ends.
    m_color->setStop(0.0f, ccColor4F{1.0f, 1.0f, 1.0f, 1.0f}, true);
    m_color->setStop(1.0f, kOpaqueBlack, true);
    m_color->setFlag(true);
    m_colorVariation->setStop(0.0f, ccColor4F{0.0f, 0.0f, 0.0f, 0.0f}, true);
    m_colorVariation->setStop(1.0f, ccColor4F{0.0f, 0.0f, 0.0f, 0.0f}, true);
    m_colorVariation->setFlag(true);
}

unsigned Emitter::totalParticles() const
{
    return saturatingCount(attributeValue(m_totalParticles));
}

Emitter::PositionType Emitter::positionType() const
{
    const std::string& type = attributeValue(m_positionType);
    // Any other text, the empty one included, falls through to free.
    if (type == "kCCPositionTypeRelative") {
        return kRelative;
    }
    if (type == "kCCPositionTypeGrouped") {
        return kGrouped;
    }
    return kFree;
}

ccColor4F Emitter::stopAt(const VqAttributeGradient* gradient, float key)
{
    if (!gradient) {
        return kOpaqueBlack;
    }
    // find matches the exact key only: a key lying between two stops is not interpolated and gives
    // opaque black, as a missing gradient does.
    const auto stop = gradient->stops().find(key);
    return stop == gradient->stops().end() ? kOpaqueBlack : stop->second;
}
