// The particle object on a headless director: which emitters get a system, how hiding,
// the opacity factor and a holding layer act on the systems, the scale that keeps the
// particles' size under a scaled holder, and how many particles a stepped system holds.
#include "CleanRun.h"
#include "PngFixture.h"

#include "catalogue/VqNumberPreset.h"
#include "catalogue/fieldobjects/VqModelObjectParticles.h"
#include "catalogue/fieldobjects/VqModelObjectParticlesEmitter.h"
#include "catalogue/media/VqModelSprite.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeGradient.h"
#include "model/VqAttributeSprite.h"
#include "model/VqModelController.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/effects/VqPObjectAssetParticles.h"

#include "base/CCArray.h"
#include "base/CCAutoreleasePool.h"
#include "particles/CCParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Emitter = std::shared_ptr<VqModelObjectParticlesEmitter>;

// One 60 Hz frame, the step every update here uses.
constexpr float kFrame = 1.0f / 60.0f;

class ParticlesTest : public CleanRunInFolderTest {
protected:
    // An emitter with a loadable texture, emitting `rate` particles a second that live
    // `life` seconds, every variation 0.
    Emitter emitter(float rate = 10.0f, float life = 5.0f)
    {
        auto made = VqModelController::createModel<VqModelObjectParticlesEmitter>();
        auto texture = VqModelController::createModel<VqModelSpriteContainer>();
        auto sprite = VqModelController::createModel<VqModelSprite>();
        // The sprite's image is written in the test folder at the sprite's own path.
        writeSolidPng(dir, sprite->imagePath(), 2, 2);
        texture->addChild(sprite, true);
        made->attributeOfClass<VqAttributeSprite>("Texture")->setValue(texture, true);
        setFloat(*made, "Emission Rate", rate);
        setFloat(*made, "Life", life);
        for (const char* name : {"Start Size", "End Size", "Start Spin", "End Spin", "Radial Acceleration", "Speed",
                                 "Angle", "Life"}) {
            presetNumber(made->attributeOfClass<VqAttributeFloat>(name), 0.0f, false);
        }
        return made;
    }
    static void setFloat(VqModelObjectParticlesEmitter& model, const char* name, float value)
    {
        model.attributeOfClass<VqAttributeFloat>(name)->setValue(value);
    }
    // dynamic_cast leaves nullptr if create makes some other kind of asset, which the tests assert
    // against.
    static VqPObjectAssetParticles* particlesWith(const std::vector<Emitter>& emitters)
    {
        auto model = VqModelController::createModel<VqModelObjectParticles>();
        for (const Emitter& e : emitters) {
            model->addChild(e, true);
        }
        return dynamic_cast<VqPObjectAssetParticles*>(VqPObjectAsset::create(model));
    }
};

TEST_F(ParticlesTest, EmittersWithoutTextureOrWithAnImpossibleCountGetNoSystem)
{
    struct Case {
        const char* name;
        bool texture;
        float total;
        bool system;
        unsigned capacity;
        bool logged;
    };
    // A missing texture gives no system. Negative and NaN totals give a system holding 0
    // particles. A total of 1e12 makes the system's init fail, is logged, and gives no system.
    const Case cases[] = {
        {"no texture", false, 150.0f, false, 0, false},
        {"150", true, 150.0f, true, 150, false},
        {"-1", true, -1.0f, true, 0, false},
        {"NaN", true, std::numeric_limits<float>::quiet_NaN(), true, 0, false},
        {"1e12", true, 1e12f, false, 0, true},
    };
    for (const Case& c : cases) {
        Emitter e = c.texture ? emitter() : VqModelController::createModel<VqModelObjectParticlesEmitter>();
        setFloat(*e, "Total Particles", c.total);
        // Stderr is captured around creation alone, so the log check sees only createEmitter's
        // messages.
        testing::internal::CaptureStderr();
        VqPObjectAssetParticles* particles = particlesWith({e});
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_NE(particles, nullptr) << c.name;
        EXPECT_EQ(particles->typeFlags(), kVqTypeEffect);
        CCParticleSystem* system = particles->systemOf(e);
        ASSERT_EQ(system != nullptr, c.system) << c.name;
        EXPECT_EQ(log.find("VqPObjectAssetParticles::createEmitter - unable to init emitter") != std::string::npos,
                  c.logged)
            << c.name << ": " << log;
        if (system != nullptr) {
            EXPECT_EQ(system->getTotalParticles(), c.capacity) << c.name;
            // Until a holding layer is set, each system is a child of the particles object itself.
            EXPECT_EQ(system->getParent(), particles) << c.name << ": no holding layer yet";
        }
    }
}

TEST_F(ParticlesTest, HidingSilencesAndOpacityScalesEveryColourComponent)
{
    Emitter e = emitter(12.0f);
    auto* gradient = e->attributeOfClass<VqAttributeGradient>("Color");
    // The stops at 0 and 1 supply the start and end colours that the opacity factor scales below.
    gradient->setStop(0.0f, ccColor4F{0.2f, 0.4f, 0.6f, 0.8f}, true);
    gradient->setStop(1.0f, ccColor4F{1.0f, 0.5f, 0.25f, 1.0f}, true);
    VqPObjectAssetParticles* particles = particlesWith({e});
    CCNode* layer = CCNode::create();
    layer->addChild(particles);
    // Setting the layer moves the system under the layer, as checked next.
    particles->setWorldLayer(layer);
    CCParticleSystem* system = particles->systemOf(e);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getParent(), layer);

    particles->setVisible(false);
    // Hiding sets the emission rate to 0, and showing brings back the emitter's 12.
    EXPECT_EQ(system->getEmissionRate(), 0.0f);
    particles->setVisible(true);
    EXPECT_EQ(system->getEmissionRate(), 12.0f);

    particles->setOpacityFactor(0.5f);
    const ccColor4F start = system->getStartColor();
    const ccColor4F end = system->getEndColor();
    // Factor 0.5 scales every component. The start (0.2, 0.4, 0.6, 0.8) becomes (0.1, 0.2, 0.3,
    // 0.4), and the end's r and a of 1.0 become 0.5.
    EXPECT_FLOAT_EQ(start.r, 0.1f);
    EXPECT_FLOAT_EQ(start.g, 0.2f);
    EXPECT_FLOAT_EQ(start.b, 0.3f);
    EXPECT_FLOAT_EQ(start.a, 0.4f);
    EXPECT_FLOAT_EQ(end.r, 0.5f);
    EXPECT_FLOAT_EQ(end.a, 0.5f);
    // The colour variations' alpha is scaled by the same factor.
    EXPECT_FLOAT_EQ(system->getStartColorVar().a, e->colorVariationAt(0.0f).a * 0.5f);
    EXPECT_FLOAT_EQ(system->getEndColorVar().a, e->colorVariationAt(1.0f).a * 0.5f);

    // A null layer returns the system to the object.
    particles->setWorldLayer(nullptr);
    EXPECT_EQ(system->getParent(), particles) << "back under the object";
}

TEST_F(ParticlesTest, ScaleUnderAnAnimationKeepsTheParticlesSize)
{
    struct Case {
        CCPoint holderScale;
        CCPoint expected;
    };
    // Each case gives the holder's scale and the scale the particles object must take after one
    // update.
    const Case cases[] = {{{0.5f, 0.5f}, {1.5f, 1.5f}}, {{2.0f, 2.0f}, {0.5f, 0.5f}}, {{-2.0f, 4.0f}, {-0.5f, 0.5f}}};
    for (const Case& c : cases) {
        CCNode* holder = CCNode::create();
        holder->setScaleX(c.holderScale.x);
        holder->setScaleY(c.holderScale.y);
        // Autoreleased after new; the holder's addChild keeps it alive.
        auto* animation = new VqPAnimationObject();
        animation->autorelease();
        holder->addChild(animation);
        VqPObjectAssetParticles* particles = particlesWith({emitter()});
        animation->addChild(particles);
        particles->update(kFrame);
        EXPECT_FLOAT_EQ(particles->getScaleX(), c.expected.x) << c.holderScale.x;
        EXPECT_FLOAT_EQ(particles->getScaleY(), c.expected.y) << c.holderScale.y;
    }
    // An animation taken out of the field during its own update has no holder at all.
    auto* detached = new VqPAnimationObject();
    detached->autorelease();
    VqPObjectAssetParticles* particles = particlesWith({emitter()});
    detached->addChild(particles);
    particles->update(kFrame);
    // With no holder, the scale is left at 1.
    EXPECT_FLOAT_EQ(particles->getScaleX(), 1.0f);
}

// Two seconds at 10 a second: 20 particles, whether the object steps the systems in its
// holding layer or, without one, the object's walk over its children steps them.
TEST_F(ParticlesTest, TwoSecondsAtTenASecondHoldTwentyParticles)
{
    for (bool held : {true, false}) {
        Emitter e = emitter(10.0f, 5.0f);
        VqPObjectAssetParticles* particles = particlesWith({e});
        CCNode* layer = CCNode::create();
        layer->addChild(particles);
        particles->setWorldLayer(held ? layer : nullptr);
        // 120 frames of 1/60 s is 2 s. At 10 a second with a life of 5 s none have died yet, so
        // about 20 particles.
        for (int frame = 0; frame < 120; ++frame) {
            particles->update(kFrame);
        }
        EXPECT_NEAR(static_cast<double>(particles->systemOf(e)->getParticleCount()), 20.0, 1.0) << held;
        // Stopping and then resetting must empty the system entirely.
        particles->stopAll();
        particles->resetAll();
        EXPECT_EQ(particles->systemOf(e)->getParticleCount(), 0u);
    }
}

// The game field's object pass steps every child of the world layer, the systems among
// them, before the particle object steps them again.
TEST_F(ParticlesTest, FieldPassOverTheLayerStepsTheSystemsAgain)
{
    Emitter e = emitter(10.0f, 5.0f);
    VqPObjectAssetParticles* particles = particlesWith({e});
    CCNode* layer = CCNode::create();
    layer->addChild(particles);
    particles->setWorldLayer(layer);
    for (int frame = 0; frame < 120; ++frame) {
        // Walks the layer's children as the field does. The systems moved there are stepped once,
        // and the particles object steps them again, so 2 s counts as 4.
        CCArray* children = layer->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            static_cast<CCNode*>(children->objectAtIndex(i))->update(kFrame);
        }
    }
    const unsigned count = particles->systemOf(e)->getParticleCount();
    // Records the count in the test report beside the pass or fail.
    RecordProperty("particlesAfterTwoSecondsInTheField", static_cast<int>(count));
    EXPECT_NEAR(static_cast<double>(count), 40.0, 1.0) << "stepped twice a frame, as the field runs them";
}

} // namespace
