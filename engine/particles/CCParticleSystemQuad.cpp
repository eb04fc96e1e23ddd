/*
 * Builds and draws one textured quad per live particle each frame, all in a single draw call. draw
 * returns early when there is no GL context, no texture or no particles. Otherwise buildQuads
 * refills m_quads from scratch, placing each particle's centre in node space through the
 * emission-to-node transform. quadFor then turns that centre, the particle's size and its spin
 * into four corners that share one colour, scaled by alpha when the texture has premultiplied
 * alpha.
 */
#include "particles/CCParticleSystemQuad.h"

#include "base/CCGeometry.h"
#include "director/CCDirector.h"
#include "gl/CCGLContext.h"
#include "gl/ccDrawTextured.h"
#include "textures/CCTexture2D.h"

#include <algorithm>
#include <cmath>

namespace {

GLubyte toByte(float value)
{
    // Clamps to 0..1 before scaling and rounds to the nearest value, so 0.5 gives 127.5 and then
    // 128, and out-of-range values give 0 or 255.
    return static_cast<GLubyte>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

ccColor4B vertexColor(const ccColor4F& color, bool premultiplied)
{
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    const float scale = premultiplied ? alpha : 1.0f;
    // For example, colour (1, 0.5, 0, 0.5) gives bytes 128, 64, 0, 128 when premultiplied, and
    // 255, 128, 0, 128 when not.
    return ccc4(toByte(color.r * scale), toByte(color.g * scale), toByte(color.b * scale), toByte(alpha));
}

} // namespace

CCParticleSystemQuad* CCParticleSystemQuad::create(unsigned int numberOfParticles)
{
    return ccCreateAutoreleasedWith<CCParticleSystemQuad>(
        [&](CCParticleSystemQuad* system) { return system->initWithTotalParticles(numberOfParticles); });
}

void CCParticleSystemQuad::draw()
{
    if (!ccGLHasContext() || getTexture() == nullptr || getParticleCount() == 0) {
        return;
    }
    buildQuads();
    ccDrawTexturedQuads(getShaderProgram(), getTexture(), getBlendFunc(), m_quads.data(),
                        static_cast<unsigned int>(m_quads.size()));
    CCDirector::sharedDirector()->addDraws(1);
}

void CCParticleSystemQuad::buildQuads()
{
    const bool premultiplied = getTexture()->hasPremultipliedAlpha();
    const CCAffineTransform emissionToNode = emissionToNodeTransform();
    // clear keeps the vector's capacity, so rebuilding every frame does not reallocate once the
    // particle count has settled.
    m_quads.clear();
    for (const CCParticle& particle : getParticles()) {
        m_quads.push_back(quadFor(particle, placeInNode(particle, emissionToNode), premultiplied));
    }
}

CCSpriteQuad CCParticleSystemQuad::quadFor(const CCParticle& particle, const CCPoint& centre, bool premultiplied)
{
    const float half = particle.size / 2.0f;
    // Spins turn clockwise.
    const float angle = -particle.rotation * kRadiansPerDegree;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Rotates each corner offset about the centre: at rotation 90, c is 0 and s is -1, so the
    // offset (half, -half) lands at (-half, -half).
    const auto corner = [&](float x, float y) { return CCPoint(centre.x + x * c - y * s, centre.y + x * s + y * c); };
    const ccColor4B color = vertexColor(particle.color, premultiplied);
    CCSpriteQuad quad;
    // Texture v runs from 1 at the bottom corners to 0 at the top ones.
    quad.bl = {corner(-half, -half), color, CCPoint(0.0f, 1.0f)};
    quad.br = {corner(half, -half), color, CCPoint(1.0f, 1.0f)};
    quad.tl = {corner(-half, half), color, CCPoint(0.0f, 0.0f)};
    quad.tr = {corner(half, half), color, CCPoint(1.0f, 0.0f)};
    return quad;
}
