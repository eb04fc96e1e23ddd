/*
 * The particle effect asset: one engine particle system per emitter of the model, held in
 * m_emitters keyed by emitter and retained while held. A system sits in the world layer when there
 * is one, otherwise under this node. Unscheduled from the engine, the systems are stepped here in
 * update, which each frame moves them to the emitter's position converted into the layer. Opacity
 * and visibility changes are pushed to every system. Without a world layer, update instead
 * counter-scales this node against its nearest non-animation ancestor.
 */
#include "objects/effects/VqPObjectAssetParticles.h"

#include "catalogue/fieldobjects/VqModelObjectParticles.h"
#include "catalogue/fieldobjects/VqModelObjectParticlesEmitter.h"
#include "objects/base/VqPAnimationObject.h"
#include "services/VqLog.h"

#include "particles/CCParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

namespace {

// Emitter values are sampled once at time 0 with state 0, and later animated values are not
// followed.
constexpr float kAtStart = 0.0f;
constexpr int kAnyState = 0;

ccColor4F scaled(const ccColor4F& colour, float factor)
{
    // Alpha is scaled along with the colour channels, so a factor of 0.5 also darkens the colour.
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a * factor};
}

tCCPositionType enginePositionType(VqModelObjectParticlesEmitter::PositionType type)
{
    switch (type) {
    case VqModelObjectParticlesEmitter::kRelative:
        return kCCPositionTypeRelative;
    case VqModelObjectParticlesEmitter::kGrouped:
        return kCCPositionTypeGrouped;
    default:
        // Any other position type maps to free.
        return kCCPositionTypeFree;
    }
}

// Keeps the particles' size on screen under a shrunk or grown holder.
float compensation(float smallestScale)
{
    // Below 1 the result grows linearly: 0.5 gives 1.5. At 1 or above it is the inverse: 2 gives
    // 0.5.
    return smallestScale < 1.0f ? 2.0f - smallestScale : 1.0f / smallestScale;
}

} // namespace

VqPObjectAssetParticles::VqPObjectAssetParticles(std::shared_ptr<VqModel> model) : VqPObjectAsset(std::move(model))
{
    setTypeFlags(kVqTypeEffect);
    setCollisionType(kNoCollision);
    setLinearMovement(true);
    createEmitters();
}

VqPObjectAssetParticles::~VqPObjectAssetParticles()
{
    // Each held system is detached and released once, balancing the retain in createEmitter.
    for (auto& [emitter, system] : m_emitters) {
        system->removeFromParentAndCleanup(true);
        system->release();
    }
    m_emitters.clear();
}

void VqPObjectAssetParticles::createEmitters()
{
    const auto particles = modelCast<VqModelObjectParticles>(model());
    if (particles == nullptr) {
        return;
    }
    for (const Emitter& emitter : particles->emitters()) {
        createEmitter(emitter);
    }
}

void VqPObjectAssetParticles::createEmitter(const Emitter& emitter)
{
    const auto texture = emitter->texture();
    // An emitter without a first texture gets no system, so systemOf returns null for it.
    if (texture == nullptr || texture->textureAt(0) == nullptr) {
        return;
    }
    CCParticleSystemQuad* system = CCParticleSystemQuad::create(emitter->totalParticles());
    if (system == nullptr) {
        VqLog("VqPObjectAssetParticles::createEmitter - unable to init emitter");
        return;
    }
    // With infinite duration and no auto-removal, the system lives until it is replaced or this
    // object is destroyed.
    system->setAutoRemoveOnFinish(false);
    system->setDuration(kCCParticleDurationInfinity);
    placeSystem(*emitter, *system);
    configureEmitter(*emitter, *system);
    system->retain();
    // A duplicate emitter key replaces the earlier system: the old one is detached and released,
    // and the new one takes its slot.
    if (auto [entry, added] = m_emitters.try_emplace(emitter, system); !added) {
        entry->second->removeFromParentAndCleanup(true);
        entry->second->release();
        entry->second = system;
    }
    // This object steps the system; the engine never schedules it again once it is off.
    system->unscheduleUpdate();
}

void VqPObjectAssetParticles::configureEmitter(const VqModelObjectParticlesEmitter& emitter,
                                               CCParticleSystem& system) const
{
    system.setTexture(emitter.texture()->textureAt(0));
    system.setEmissionRate(emitter.emissionRate());
    system.setBlendAdditive(emitter.blendAdditive());
    // This position is in this node's space; update replaces it with the layer position when there
    // is a world layer.
    system.setPosition(emitter.position(kAtStart, kAnyState));
    system.setPosVar(emitter.positionVariableValue());
    system.setRotation(emitter.rotation(kAtStart, kAnyState));
    // This overrides the z order that placeSystem gave in the layer, until raiseSystemsInLayer
    // resets it on the next update.
    system.setZOrder(emitter.zDepth());
    const CCPoint scale = emitter.scale(kAtStart, kAnyState);
    system.setScaleX(scale.x);
    system.setScaleY(scale.y);
    system.setStartSize(emitter.startSize());
    system.setStartSizeVar(emitter.startSizeVariation());
    system.setEndSize(emitter.endSize());
    system.setEndSizeVar(emitter.endSizeVariation());
    system.setStartSpin(emitter.startSpin());
    system.setStartSpinVar(emitter.startSpinVariation());
    system.setEndSpin(emitter.endSpin());
    system.setEndSpinVar(emitter.endSpinVariation());
    system.setGravity(emitter.gravity());
    system.setRadialAccel(emitter.radialAcceleration());
    system.setRadialAccelVar(emitter.radialAccelerationVariation());
    system.setSpeed(emitter.speed());
    system.setSpeedVar(emitter.speedVariation());
    system.setAngle(emitter.angle());
    system.setAngleVar(emitter.angleVariation());
    system.setLife(emitter.life());
    system.setLifeVar(emitter.lifeVariation());
    applyColours(emitter, system);
    system.setPositionType(enginePositionType(emitter.positionType()));
    system.setVisible(!emitter.isHidden());
}

void VqPObjectAssetParticles::applyColours(const VqModelObjectParticlesEmitter& emitter,
                                           CCParticleSystem& system) const
{
    // The factor is read on each call, so setOpacityFactor can re-apply the colours.
    const float factor = opacityFactor();
    system.setStartColor(scaled(emitter.colorAt(0.0f), factor));
    system.setEndColor(scaled(emitter.colorAt(1.0f), factor));
    system.setStartColorVar(scaled(emitter.colorVariationAt(0.0f), factor));
    system.setEndColorVar(scaled(emitter.colorVariationAt(1.0f), factor));
}

void VqPObjectAssetParticles::placeSystem(const VqModelObjectParticlesEmitter& emitter, CCParticleSystem& system)
{
    // Detaching first lets a system move between the layer and this node. Passing false leaves its
    // actions and schedules alone.
    system.removeFromParentAndCleanup(false);
    if (CCNode* layer = worldLayer()) {
        layer->addChild(&system, fieldZOrder());
        // The flag asks the next update to set the systems' z order.
        m_systemsInLayer = true;
        return;
    }
    addChild(&system, getZOrder());
    // Without a layer, the system is this node's child at the emitter's position in node space.
    system.setPosition(emitter.position(kAtStart, kAnyState));
}

void VqPObjectAssetParticles::setWorldLayer(CCNode* layer)
{
    VqPObjectAsset::setWorldLayer(layer);
    for (auto& [emitter, system] : m_emitters) {
        placeSystem(*emitter, *system);
    }
}

void VqPObjectAssetParticles::setOpacityFactor(float factor)
{
    VqPObjectAsset::setOpacityFactor(factor);
    for (auto& [emitter, system] : m_emitters) {
        applyColours(*emitter, *system);
    }
}

void VqPObjectAssetParticles::setVisible(bool visible)
{
    VqPObjectAsset::setVisible(visible);
    if (worldLayer() == nullptr) {
        return;
    }
    for (auto& [emitter, system] : m_emitters) {
        system->setPosition(positionInLayer(*emitter));
        // A rate of 0 stops new particles while existing ones live out their life. update(0)
        // applies the changes at once.
        system->setEmissionRate(visible ? emitter->emissionRate() : 0.0f);
        system->update(0.0f);
    }
}

CCPoint VqPObjectAssetParticles::positionInLayer(const VqModelObjectParticlesEmitter& emitter)
{
    // The emitter's node-space position goes to world space, then into the layer's space.
    return worldLayer()->convertToNodeSpace(convertToWorldSpace(emitter.position(kAtStart, kAnyState)));
}

void VqPObjectAssetParticles::update(float dt)
{
    // The z order and scale are set before the base update and the stepping below.
    raiseSystemsInLayer();
    compensateScale();
    VqPObjectAsset::update(dt);
    if (worldLayer() == nullptr) {
        return;
    }
    for (auto& [emitter, system] : m_emitters) {
        system->setPosition(positionInLayer(*emitter));
        system->update(dt);
    }
}

void VqPObjectAssetParticles::raiseSystemsInLayer()
{
    if (!m_systemsInLayer) {
        return;
    }
    m_systemsInLayer = false;
    // Just below an object at depth 0, so the effect shows behind what stands level with it.
    const int z = fieldZOrder() - (getZOrder() == 0 ? 1 : 0);
    for (auto& [emitter, system] : m_emitters) {
        system->setZOrder(z);
    }
}

void VqPObjectAssetParticles::compensateScale()
{
    if (worldLayer() != nullptr) {
        return;
    }
    const CCNode* holder = getParent();
    // Animation nodes the object sits in are skipped, so scale is measured against the first other
    // ancestor.
    while (holder != nullptr && dynamic_cast<const VqPAnimationObject*>(holder) != nullptr) {
        holder = holder->getParent();
    }
    // A detached animation leaves nothing to measure against.
    if (holder == nullptr) {
        return;
    }
    const float f = compensation(std::min(std::fabs(holder->getScaleX()), std::fabs(holder->getScaleY())));
    // The holder's sign is kept, so a mirrored holder still mirrors the effect.
    setScaleX(holder->getScaleX() < 0.0f ? -f : f);
    setScaleY(holder->getScaleY() < 0.0f ? -f : f);
}

void VqPObjectAssetParticles::resetAll()
{
    for (auto& [emitter, system] : m_emitters) {
        // Restarts every system's emission.
        system->resetSystem();
    }
}

void VqPObjectAssetParticles::stopAll()
{
    for (auto& [emitter, system] : m_emitters) {
        // Stops emission for every system; the systems stay held.
        system->stopSystem();
    }
}

CCParticleSystem* VqPObjectAssetParticles::systemOf(const Emitter& emitter) const
{
    const auto found = m_emitters.find(emitter);
    // Returns null for an emitter that has no system.
    return found == m_emitters.end() ? nullptr : found->second;
}
