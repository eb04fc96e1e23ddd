// CCParticleSystemQuad: a particle system drawn as one textured quad per particle
// (the whole texture, tinted by the particle's colour, sized and spun), all in one
// draw call.
#pragma once

#include "particles/CCParticleSystem.h"
#include "sprites/CCSpriteQuad.h"

#include <vector>

class CCParticleSystemQuad : public CCParticleSystem {
public:
    // An autoreleased system of `numberOfParticles`, or null (logged) beyond the limit.
    static CCParticleSystemQuad* create(unsigned int numberOfParticles);

    void draw() override;

private:
    void buildQuads();
    static CCSpriteQuad quadFor(const CCParticle& particle, const CCPoint& centre, bool premultiplied);

    std::vector<CCSpriteQuad> m_quads;
};
