// CCParticleSystem: a particle emitter in gravity mode and its simulation, without
// drawing (CCParticleSystemQuad draws). Each step emits particles at the emission rate
// while active, up to the total, then moves every live particle: gravity and radial
// acceleration change its velocity, and colour, size and spin move towards their end
// values over its life. Values with a "variance" are spread evenly over value ± var.
// Units: points, seconds, degrees (angles counter-clockwise from +x, spins clockwise).
// The system schedules its own update when made; whoever unschedules it steps it by
// calling update(dt) itself.
#pragma once

#include "base/ccTypes.h"
#include "nodes/CCNode.h"

#include <vector>

class CCTexture2D;

// Where live particles stay when the emitter moves: free ones stay where they are in
// the world, relative ones stay put in the emitter's parent, grouped ones move with
// the emitter.
enum tCCPositionType {
    kCCPositionTypeFree = 0,
    kCCPositionTypeRelative = 1,
    kCCPositionTypeGrouped = 2,
};

// The only emitter mode there is.
constexpr int kCCParticleModeGravity = 0;
// A duration that never ends.
constexpr float kCCParticleDurationInfinity = -1.0f;
// An end size that keeps the start size.
constexpr float kCCParticleStartSizeEqualToEndSize = -1.0f;

struct CCParticle {
    // Offset from the emission origin, in the system's coordinates.
    CCPoint pos;
    // The emission origin: in world coordinates (free) or the parent's (relative).
    CCPoint startPos;
    // Velocity in points per second.
    CCPoint direction;
    float radialAccel = 0.0f;
    ccColor4F color;
    ccColor4F deltaColor;
    float size = 0.0f;
    float deltaSize = 0.0f;
    float rotation = 0.0f;
    float deltaRotation = 0.0f;
    // Seconds left to live.
    float timeToLive = 0.0f;
};

class CCParticleSystem : public CCNode {
public:
    // More particles than a system may hold; larger totals are refused.
    static constexpr unsigned int kMaxTotalParticles = 20000;

    CCParticleSystem();
    ~CCParticleSystem() override;

    // False (logged) for more than kMaxTotalParticles.
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);

    // One step of `dt` seconds; 0 moves nothing and emits nothing.
    void update(float dt) override;
    // Stops emitting; live particles play out.
    void stopSystem();
    // Drops every particle and starts emitting afresh.
    void resetSystem();
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particles.size() >= m_totalParticles; }
    unsigned int getParticleCount() const { return static_cast<unsigned int>(m_particles.size()); }
    const std::vector<CCParticle>& getParticles() const { return m_particles; }
    // Where a particle is drawn, in the system's coordinates, by the position type.
    CCPoint positionInNodeSpace(const CCParticle& particle);

    // --- properties ------------------------------------------------------------------
    // Retained; null draws nothing.
    void setTexture(CCTexture2D* texture);
    CCTexture2D* getTexture() const { return m_texture; }
    // Refused (logged) above kMaxTotalParticles; particles beyond a smaller total go.
    void setTotalParticles(unsigned int total);
    unsigned int getTotalParticles() const { return m_totalParticles; }
    // Particles per second; 0 (or less) emits nothing.
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    float getEmissionRate() const { return m_emissionRate; }
    // Seconds of emission, or kCCParticleDurationInfinity.
    void setDuration(float duration) { m_duration = duration; }
    float getDuration() const { return m_duration; }
    // When set, the system leaves its parent once it has stopped and its particles died.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    // Only gravity mode exists; other modes are refused with a log line.
    void setEmitterMode(int mode);
    int getEmitterMode() const { return kCCParticleModeGravity; }
    void setPositionType(tCCPositionType type) { m_positionType = type; }
    tCCPositionType getPositionType() const { return m_positionType; }
    void setBlendAdditive(bool additive) { m_blendAdditive = additive; }
    bool isBlendAdditive() const { return m_blendAdditive; }
    // From the additive flag and whether the texture is premultiplied.
    ccBlendFunc getBlendFunc() const;

    void setPosVar(const CCPoint& variance) { m_posVar = variance; }
    const CCPoint& getPosVar() const { return m_posVar; }
    void setGravity(const CCPoint& gravity) { m_gravity = gravity; }
    const CCPoint& getGravity() const { return m_gravity; }
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    void setSpeedVar(float variance) { m_speedVar = variance; }
    float getSpeedVar() const { return m_speedVar; }
    void setAngle(float degrees) { m_angle = degrees; }
    float getAngle() const { return m_angle; }
    void setAngleVar(float degrees) { m_angleVar = degrees; }
    float getAngleVar() const { return m_angleVar; }
    void setRadialAccel(float accel) { m_radialAccel = accel; }
    float getRadialAccel() const { return m_radialAccel; }
    void setRadialAccelVar(float variance) { m_radialAccelVar = variance; }
    float getRadialAccelVar() const { return m_radialAccelVar; }
    void setLife(float seconds) { m_life = seconds; }
    float getLife() const { return m_life; }
    void setLifeVar(float seconds) { m_lifeVar = seconds; }
    float getLifeVar() const { return m_lifeVar; }
    void setStartSize(float size) { m_startSize = size; }
    float getStartSize() const { return m_startSize; }
    void setStartSizeVar(float variance) { m_startSizeVar = variance; }
    float getStartSizeVar() const { return m_startSizeVar; }
    void setEndSize(float size) { m_endSize = size; }
    float getEndSize() const { return m_endSize; }
    void setEndSizeVar(float variance) { m_endSizeVar = variance; }
    float getEndSizeVar() const { return m_endSizeVar; }
    void setStartSpin(float degrees) { m_startSpin = degrees; }
    float getStartSpin() const { return m_startSpin; }
    void setStartSpinVar(float degrees) { m_startSpinVar = degrees; }
    float getStartSpinVar() const { return m_startSpinVar; }
    void setEndSpin(float degrees) { m_endSpin = degrees; }
    float getEndSpin() const { return m_endSpin; }
    void setEndSpinVar(float degrees) { m_endSpinVar = degrees; }
    float getEndSpinVar() const { return m_endSpinVar; }
    void setStartColor(const ccColor4F& color) { m_startColor = color; }
    const ccColor4F& getStartColor() const { return m_startColor; }
    void setStartColorVar(const ccColor4F& variance) { m_startColorVar = variance; }
    const ccColor4F& getStartColorVar() const { return m_startColorVar; }
    void setEndColor(const ccColor4F& color) { m_endColor = color; }
    const ccColor4F& getEndColor() const { return m_endColor; }
    void setEndColorVar(const ccColor4F& variance) { m_endColorVar = variance; }
    const ccColor4F& getEndColorVar() const { return m_endColorVar; }

protected:
    // Maps emission origins into the system's coordinates (by the position type).
    CCAffineTransform emissionToNodeTransform();
    static CCPoint placeInNode(const CCParticle& particle, const CCAffineTransform& emissionToNode);

private:
    void emit(float dt);
    void emitParticle();
    // False once the particle's life is over.
    bool advance(CCParticle& particle, float dt) const;
    CCPoint emissionOrigin();

    std::vector<CCParticle> m_particles;
    unsigned int m_totalParticles = 0;
    CCTexture2D* m_texture = nullptr;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;

    float m_emissionRate = 0.0f;
    float m_duration = kCCParticleDurationInfinity;
    tCCPositionType m_positionType = kCCPositionTypeFree;
    bool m_blendAdditive = false;
    CCPoint m_posVar;
    CCPoint m_gravity;
    float m_speed = 0.0f;
    float m_speedVar = 0.0f;
    float m_angle = 0.0f;
    float m_angleVar = 0.0f;
    float m_radialAccel = 0.0f;
    float m_radialAccelVar = 0.0f;
    float m_life = 0.0f;
    float m_lifeVar = 0.0f;
    float m_startSize = 0.0f;
    float m_startSizeVar = 0.0f;
    float m_endSize = kCCParticleStartSizeEqualToEndSize;
    float m_endSizeVar = 0.0f;
    float m_startSpin = 0.0f;
    float m_startSpinVar = 0.0f;
    float m_endSpin = 0.0f;
    float m_endSpinVar = 0.0f;
    ccColor4F m_startColor{1.0f, 1.0f, 1.0f, 1.0f};
    ccColor4F m_startColorVar;
    ccColor4F m_endColor{1.0f, 1.0f, 1.0f, 1.0f};
    ccColor4F m_endColorVar;
};
