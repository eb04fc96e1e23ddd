/*
 * The flag effect asset. Each update moves its wave phase by the model's speed. Each draw rebuilds
 * a strip of 20 vertex pairs from that phase and the model's wave and width settings, then draws
 * it with the flag texture, faded by the opacity factor. Without a flag model or texture it draws
 * nothing.
 */
#include "objects/effects/VqPObjectAssetFlag.h"

#include "catalogue/gameobjects/VqModelObjectFlag.h"
#include "objects/effects/VqTexturedStrip.h"
#include "screens/VqFieldGeometry.h"
#include "services/VqRandom.h"

#include "textures/CCTexture2D.h"

namespace {

constexpr float kPhaseStep = 0.001f;
constexpr double kPhaseScale = 10.0;
constexpr double kWaveScale = 50.0;

} // namespace

VqPObjectAssetFlag::VqPObjectAssetFlag(std::shared_ptr<VqModel> model)
    : VqPObjectAsset(model)
    , m_flag(modelCast<VqModelObjectFlag>(model))
    , m_phase(2.0f * vqRandomUnit() - 1.0f)
{
    setCollisionType(kNoCollision);
    setLinearMovement(true);
    setTypeFlags(kVqTypeEffect);
    if (m_flag != nullptr) {
        // The texture is retained here and released in the destructor. Without a flag model it
        // stays null and draw skips.
        m_texture = vqEffectTexture(m_flag->texture(), "/fx/flagMap.png");
    }
    if (m_texture != nullptr) {
        m_texture->retain();
    }
}

VqPObjectAssetFlag::~VqPObjectAssetFlag()
{
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

CCRect VqPObjectAssetFlag::boundingRect()
{
    return vqEffectBounds(positionInWorldLayer());
}

void VqPObjectAssetFlag::update(float dt)
{
    VqPObjectAsset::update(dt);
    if (m_flag != nullptr) {
        // The phase only decreases. For example, speed 100 at dt 0.016 lowers it by 0.0016.
        m_phase -= m_flag->speed() * dt * kPhaseStep;
    }
}

void VqPObjectAssetFlag::buildCloth(CCPoint* vertices, CCPoint* texCoords) const
{
    for (int i = 0; i < kColumns; ++i) {
        // t runs from 0 to 19/20, so the last column stops at 0.95 of the length.
        const float t = static_cast<float>(i) / static_cast<float>(kColumns);
        // Noise is sampled at (phase·10 + t)·waveLength/50 and scaled by waveHeight.
        const auto w = static_cast<float>(noise1((m_phase * kPhaseScale + t) * m_flag->waveLength() / kWaveScale) *
                                          m_flag->waveHeight());
        const float width = m_flag->startWidth() * (1.0f - t) + m_flag->endWidth() * t;
        const float x = m_flag->length() * t;
        // The wave offset is multiplied by t, so column 0 at the pole never moves. Each column
        // gives an upper and a lower vertex at ±width, with texture v of 0 and 1, interleaved for
        // a strip.
        vertices[2 * i] = CCPoint(x, w * t + width);
        texCoords[2 * i] = CCPoint(t, 0.0f);
        vertices[2 * i + 1] = CCPoint(x, w * t - width);
        texCoords[2 * i + 1] = CCPoint(t, 1.0f);
    }
}

void VqPObjectAssetFlag::draw()
{
    if (m_flag == nullptr || m_texture == nullptr) {
        return;
    }
    CCPoint vertices[kVertices];
    CCPoint texCoords[kVertices];
    buildCloth(vertices, texCoords);
    // The model's opacity is read at time 0 with state 0, then multiplied by the asset's fade.
    vqDrawTexturedStrip(vertices, texCoords, kVertices, m_flag->opacity(0.0f, 0) * opacityFactor(), m_texture);
}
