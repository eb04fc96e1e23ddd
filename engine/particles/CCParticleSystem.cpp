/*
 * Runs a gravity-mode particle emitter as a node that schedules its own update. Each update first
 * emits new particles while the system is active, driven by a time counter at the emission rate.
 * It then advances every live particle and removes those whose life has ended. New particles draw
 * start and end values from value ± variance and store per-second rates, so colour, size and spin
 * reach their end values as the life runs out.
 */
#include "particles/CCParticleSystem.h"

#include "base/CCGeometry.h"
#include "platform/CCEngineLog.h"
#include "textures/CCTexture2D.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Evenly spread in [-1, 1]; one generator for every system, on the main thread.
float randomMinus1To1()
{
    // A fixed seed gives the same sequence on every run of the program.
    static std::minstd_rand generator(20110101u);
    static std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    return spread(generator);
}

float spread(float value, float variance)
{
    return value + variance * randomMinus1To1();
}

ccColor4F spreadColor(const ccColor4F& color, const ccColor4F& variance)
{
    // Each channel is spread and then clamped to 0..1, so 0.9 with variance 0.2 yields values in
    // 0.7..1.
    const auto channel = [](float value, float var) { return std::clamp(spread(value, var), 0.0f, 1.0f); };
    return {channel(color.r, variance.r), channel(color.g, variance.g), channel(color.b, variance.b),
            channel(color.a, variance.a)};
}

// Change per second that takes `from` to `to` over `life` seconds.
float rate(float from, float to, float life)
{
    // A zero or negative life gives a rate of 0 instead of a division by zero.
    return life > 0.0f ? (to - from) / life : 0.0f;
}

// GL's blend factor values.
constexpr GLenum kOne = 1;
constexpr GLenum kSrcAlpha = 0x0302;
constexpr GLenum kOneMinusSrcAlpha = 0x0303;

} // namespace

CCParticleSystem::CCParticleSystem() = default;

CCParticleSystem::~CCParticleSystem()
{
    releaseHeld(m_texture);
}

bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles)
{
    if (numberOfParticles > kMaxTotalParticles || !CCNode::init()) {
        ccEngineLog("CCParticleSystem: %u particles is more than the %u a system may hold", numberOfParticles,
                    kMaxTotalParticles);
        return false;
    }
    m_totalParticles = numberOfParticles;
    m_particles.clear();
    m_particles.reserve(numberOfParticles);
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    scheduleUpdateWithPriority(1);
    return true;
}

// --- simulation --------------------------------------------------------------------------------

void CCParticleSystem::update(float dt)
{
    if (!std::isfinite(dt) || dt < 0.0f) {
        dt = 0.0f;
    }
    emit(dt);
    for (size_t i = 0; i < m_particles.size();) {
        if (advance(m_particles[i], dt)) {
            ++i;
        } else {
            // A dead particle is replaced by the last one and the index is not advanced, so the
            // moved particle is checked too; particle order is not kept.
            m_particles[i] = m_particles.back();
            m_particles.pop_back();
        }
    }
    if (m_autoRemoveOnFinish && !m_active && m_particles.empty() && getParent() != nullptr) {
        // The parent may hold the last reference; nothing of this object is used after.
        removeFromParentAndCleanup(true);
    }
}

void CCParticleSystem::emit(float dt)
{
    if (!m_active) {
        return;
    }
    if (m_emissionRate > 0.0f) {
        const float interval = 1.0f / m_emissionRate;
        if (!isFull()) {
            // The counter only grows while there is room, so a full system does not save up a
            // burst for later.
            m_emitCounter += dt;
        }
        // Example: rate 10 gives an interval of 0.1, and a counter of 0.25 emits two particles and
        // keeps 0.05. The comparison is strict, so a counter of exactly 0.1 emits nothing yet.
        while (!isFull() && m_emitCounter > interval) {
            emitParticle();
            m_emitCounter -= interval;
        }
    }
    m_elapsed += dt;
    // Time counts even when nothing is emitted; with duration 2, the system stops on the first
    // step that takes elapsed past 2.
    if (m_duration != kCCParticleDurationInfinity && m_duration < m_elapsed) {
        stopSystem();
    }
}

void CCParticleSystem::emitParticle()
{
    CCParticle particle;
    // Life is clamped at 0, and such a particle is removed by its first advance, since its time to
    // live is then at most 0.
    particle.timeToLive = std::max(0.0f, spread(m_life, m_lifeVar));
    const float life = particle.timeToLive;
    particle.pos = CCPoint(m_posVar.x * randomMinus1To1(), m_posVar.y * randomMinus1To1());
    particle.startPos = emissionOrigin();

    particle.color = spreadColor(m_startColor, m_startColorVar);
    const ccColor4F endColor = spreadColor(m_endColor, m_endColorVar);
    // Rates are per second: start alpha 1, end alpha 0 and life 2 give -0.5, which reaches the end
    // alpha as the life runs out.
    particle.deltaColor = {rate(particle.color.r, endColor.r, life), rate(particle.color.g, endColor.g, life),
                           rate(particle.color.b, endColor.b, life), rate(particle.color.a, endColor.a, life)};

    particle.size = std::max(0.0f, spread(m_startSize, m_startSizeVar));
    // With the end-size marker the size rate stays 0, so the particle keeps its start size.
    if (m_endSize != kCCParticleStartSizeEqualToEndSize) {
        particle.deltaSize = rate(particle.size, std::max(0.0f, spread(m_endSize, m_endSizeVar)), life);
    }
    particle.rotation = spread(m_startSpin, m_startSpinVar);
    particle.deltaRotation = rate(particle.rotation, spread(m_endSpin, m_endSpinVar), life);

    const float angle = spread(m_angle, m_angleVar) * kRadiansPerDegree;
    // The angle gives a unit vector scaled by the spread speed; angle 90 and speed 100 give about
    // (0,100).
    particle.direction = CCPoint(std::cos(angle), std::sin(angle)) * spread(m_speed, m_speedVar);
    particle.radialAccel = spread(m_radialAccel, m_radialAccelVar);
    m_particles.push_back(particle);
}

bool CCParticleSystem::advance(CCParticle& p, float dt) const
{
    p.timeToLive -= dt;
    if (p.timeToLive <= 0.0f) {
        return false;
    }
    CCPoint radial;
    const float distance = std::hypot(p.pos.x, p.pos.y);
    if (distance > 0.0f) {
        // Radial acceleration points along the offset from the emission origin, outward when
        // positive. At the origin itself there is no direction, so none is applied.
        radial = p.pos * (p.radialAccel / distance);
    }
    p.direction = p.direction + (radial + m_gravity) * dt;
    p.pos = p.pos + p.direction * dt;
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    return true;
}

CCPoint CCParticleSystem::emissionOrigin()
{
    switch (m_positionType) {
    case kCCPositionTypeFree:
        return convertToWorldSpace(CCPointZero);
    case kCCPositionTypeRelative:
        return getPosition();
    case kCCPositionTypeGrouped:
        break;
    }
    return CCPointZero;
}

CCPoint CCParticleSystem::positionInNodeSpace(const CCParticle& particle)
{
    return placeInNode(particle, emissionToNodeTransform());
}

CCAffineTransform CCParticleSystem::emissionToNodeTransform()
{
    switch (m_positionType) {
    case kCCPositionTypeFree:
        return worldToNodeTransform();
    case kCCPositionTypeRelative:
        return parentToNodeTransform();
    case kCCPositionTypeGrouped:
        break;
    }
    return CCAffineTransformIdentity;
}

CCPoint CCParticleSystem::placeInNode(const CCParticle& particle, const CCAffineTransform& emissionToNode)
{
    // The stored origin is mapped into the node's current coordinates and the offset is added. For
    // free particles the origin is in world space, so a moved emitter leaves them where they were
    // in the world.
    return CCPointApplyAffineTransform(particle.startPos, emissionToNode) + particle.pos;
}

void CCParticleSystem::stopSystem()
{
    m_active = false;
    m_elapsed = m_duration;
    m_emitCounter = 0.0f;
}

void CCParticleSystem::resetSystem()
{
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

// --- properties --------------------------------------------------------------------------------

void CCParticleSystem::setTexture(CCTexture2D* texture)
{
    assignRetained(m_texture, texture);
}

void CCParticleSystem::setTotalParticles(unsigned int total)
{
    if (total > kMaxTotalParticles) {
        ccEngineLog("CCParticleSystem: %u particles is more than the %u a system may hold; %u kept", total,
                    kMaxTotalParticles, m_totalParticles);
        return;
    }
    m_totalParticles = total;
    // Particles at the end of the vector beyond the new total are dropped.
    if (m_particles.size() > total) {
        m_particles.resize(total);
    }
    m_particles.reserve(total);
}

void CCParticleSystem::setEmitterMode(int mode)
{
    if (mode != kCCParticleModeGravity) {
        ccEngineLog("CCParticleSystem: emitter mode %d is not supported; gravity mode stays", mode);
    }
}

ccBlendFunc CCParticleSystem::getBlendFunc() const
{
    const bool premultiplied = m_texture != nullptr && m_texture->hasPremultipliedAlpha();
    // A premultiplied texture takes source factor one, otherwise source alpha. Additive blending
    // takes destination one, otherwise one minus source alpha.
    const GLenum source = premultiplied ? kOne : kSrcAlpha;
    return {source, m_blendAdditive ? kOne : kOneMinusSrcAlpha};
}
