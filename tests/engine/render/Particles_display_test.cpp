/*
 * Draws two particle fountains into the test window, one with normal and one with additive
 * blending, and compares the resulting frame with a stored reference picture.
 */
#include "RenderPictures.h"
#include "RenderTestSupport.h"

#include "particles/CCParticleSystemQuad.h"
#include "textures/CCTextureCache.h"

namespace {

class ParticlesDrawingTest : public RenderTest {
protected:
    // A white disc, opaque inside radius 6 and fading out to radius 8.
    CCTexture2D* discTexture()
    {
        const std::string path = writePicture(dir, "disc.png", 16, 16, paint(16, 16, [](int x, int y) {
                                                  const float dx = static_cast<float>(x) - 7.5f;
                                                  const float dy = static_cast<float>(y) - 7.5f;
                                                  const float d = std::sqrt(dx * dx + dy * dy);
                                                  // Alpha is 1 up to distance 6 from the centre and
                                                  // falls to 0 at distance 8; at distance 7 it is 0.5.
                                                  const float alpha = std::clamp((8.0f - d) / 2.0f, 0.0f, 1.0f);
                                                  return Rgba{255, 255, 255, static_cast<unsigned char>(alpha * 255)};
                                              }));
        return CCTextureCache::sharedTextureCache()->addImage(path);
    }

    // A fountain without randomness: every particle takes the same path.
    CCParticleSystemQuad* fountain(float x, float y, bool additive)
    {
        CCParticleSystemQuad* system = CCParticleSystemQuad::create(64);
        system->setTexture(discTexture());
        // Ten particles a second, each living two seconds, keeps about 20 alive, well under the 64
        // the system holds.
        system->setEmissionRate(10);
        system->setLife(2.0f);
        system->setSpeed(150);
        system->setAngle(70);
        system->setGravity(CCPoint(0, -120));
        system->setStartColor(ccc4f(1, 0, 0, 1));
        system->setEndColor(ccc4f(1, 1, 0, 0.25f));
        system->setStartSize(20);
        system->setEndSize(6);
        system->setStartSpin(0);
        system->setEndSpin(180);
        system->setBlendAdditive(additive);
        system->setPosition(x, y);
        scene->addChild(system);
        return system;
    }
};

TEST_F(ParticlesDrawingTest, FountainsMatchTheReference)
{
    fountain(40, 60, false);
    // The additive fountain is also turned, so the reference covers a rotated system.
    fountain(150, 60, true)->setRotation(-20);
    // With the fixed step of 1/60 s, 59 frames advance the systems just under a second before the
    // frame that is compared.
    for (int frame = 0; frame < 59; ++frame) {
        director()->mainLoop();
    }
    expectMatchesReference(drawFrame(), "particles.png");
}

} // namespace
