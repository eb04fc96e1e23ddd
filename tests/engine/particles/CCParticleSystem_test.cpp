/*
 * Checks CCParticleSystemQuad by stepping it directly with update and reading its particle array.
 * system() builds a 10-per-second emitter whose particles live 2 s with no spread, and step()
 * calls update with a fixed dt. One-particle systems use rate 1000 and a total of 1, so the
 * particle exists after the first update. The tests cover emission and the total cap, motion,
 * interpolation from start to end values, variance ranges, stopping and resetting, total limits,
 * position types, blend functions, self-stepping through the director's scheduler, and removal on
 * finish.
 */
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "nodes/CCScene.h"
#include "particles/CCParticleSystemQuad.h"
#include "textures/CCTexture2D.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ParticleSystemTest : public CleanRunTest {
protected:
    // A system that emits 10 particles a second, each living 2 s, without any spread.
    static CCParticleSystemQuad* system(unsigned int total = 100)
    {
        CCParticleSystemQuad* made = CCParticleSystemQuad::create(total);
        made->setEmissionRate(10);
        made->setLife(2);
        return made;
    }

    static void step(CCParticleSystem* system, float seconds, float dt = 0.05f)
    {
        // The bound stops half a step early so float drift cannot add a step: 1 s at 0.05 runs 20
        // updates even if t sums to 0.99999.
        for (float t = 0; t < seconds - dt / 2; t += dt) {
            system->update(dt);
        }
    }
};

TEST_F(ParticleSystemTest, EmitsAtTheRateUpToTheTotalAndParticlesDieAtTheEndOfTheirLife)
{
    CCParticleSystemQuad* particles = system(15);
    step(particles, 1.0f);
    // About 10 of the 15 allowed particles exist after 1 s at 10 per second; the margin of one
    // covers where emission falls on step boundaries.
    EXPECT_NEAR(particles->getParticleCount(), 10u, 1u);
    step(particles, 0.8f);
    // Another 0.8 s would make 18, but the total stops the count at 15.
    EXPECT_EQ(particles->getParticleCount(), 15u) << "the total caps the count";
    EXPECT_TRUE(particles->isFull());
    step(particles, 3.0f);
    EXPECT_GE(particles->getParticleCount(), 14u) << "the dead are replaced";

    particles->setEmissionRate(0);
    step(particles, 1.0f);
    const unsigned int afterOneSecond = particles->getParticleCount();
    EXPECT_GT(afterOneSecond, 0u) << "rate 0 stops emission but keeps the live particles";
    EXPECT_LT(afterOneSecond, 15u);
    // The last particles were born when emission stopped, so 2.05 s later every 2 s life has
    // ended.
    step(particles, 1.05f);
    EXPECT_EQ(particles->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, AStepOfZeroChangesNothing)
{
    CCParticleSystemQuad* particles = system();
    particles->setSpeed(50);
    particles->setGravity(CCPoint(0, -10));
    step(particles, 0.5f);
    const CCParticle before = particles->getParticles().front();
    const unsigned int count = particles->getParticleCount();
    // A zero step and a NaN step are both expected to leave the count, position and remaining life
    // untouched.
    particles->update(0);
    particles->update(std::nanf(""));
    EXPECT_EQ(particles->getParticleCount(), count);
    EXPECT_EQ(particles->getParticles().front().pos, before.pos);
    EXPECT_EQ(particles->getParticles().front().timeToLive, before.timeToLive);
}

TEST_F(ParticleSystemTest, SpeedAngleGravityAndRadialAccelerationMoveParticles)
{
    CCParticleSystemQuad* particles = system();
    particles->setEmissionRate(1000); // the first particle comes out in the first step
    particles->setTotalParticles(1);
    particles->setSpeed(100);
    particles->setAngle(90);
    particles->setGravity(CCPoint(10, -50));
    const float dt = 0.1f;
    // Speed 100 at 90 degrees starts the particle with velocity (0,100). The loop below repeats
    // the ten 0.1 s steps; the first gives velocity (1,95) and place (0.1,9.5).
    particles->update(dt);
    // Each step adds the acceleration to the velocity, then moves by the velocity.
    CCPoint velocity(0, 100);
    CCPoint place;
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            particles->update(dt);
        }
        velocity = velocity + CCPoint(10, -50) * dt;
        place = place + velocity * dt;
    }
    const CCParticle& p = particles->getParticles().front();
    EXPECT_NEAR(p.pos.x, place.x, 1e-3);
    EXPECT_NEAR(p.pos.y, place.y, 1e-3);

    CCParticleSystemQuad* radial = system();
    radial->setEmissionRate(1000);
    radial->setTotalParticles(1);
    // Start x is spread over plus or minus 10 with y 0, so the radial push acts along x and y
    // stays 0.
    radial->setPosVar(CCPoint(10, 0));
    radial->setRadialAccel(200);
    radial->update(dt);
    const CCPoint start = radial->getParticles().front().pos;
    step(radial, 0.5f, dt);
    const CCPoint end = radial->getParticles().front().pos;
    EXPECT_EQ(end.y, 0.0f);
    EXPECT_GT(std::abs(end.x), std::abs(start.x) + 10) << "pushed away from the emitter";
}

TEST_F(ParticleSystemTest, ColourSizeAndSpinReachTheirEndValuesOverTheLife)
{
    CCParticleSystemQuad* particles = system();
    particles->setEmissionRate(1000);
    particles->setTotalParticles(1);
    particles->setStartColor(ccc4f(1, 0, 0, 1));
    particles->setEndColor(ccc4f(0, 1, 0, 0.5f));
    particles->setStartSize(20);
    particles->setEndSize(4);
    particles->setStartSpin(0);
    particles->setEndSpin(90);
    particles->update(0.05f);
    step(particles, 1.9f);
    // After 0.05 + 1.9 s of a 2 s life the values are about 97.5% of the way. That puts r near
    // 0.025, alpha near 0.51, size near 4.4 and spin near 87.75, all inside the tolerances.
    const CCParticle& p = particles->getParticles().front();
    EXPECT_NEAR(p.color.r, 0.0f, 0.03f);
    EXPECT_NEAR(p.color.g, 1.0f, 0.03f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(p.size, 4.0f, 0.5f);
    EXPECT_NEAR(p.rotation, 90.0f, 3.0f);

    CCParticleSystemQuad* same = system();
    same->setStartSize(12);
    // The end-size sentinel keeps every particle at its start size.
    same->setEndSize(kCCParticleStartSizeEqualToEndSize);
    step(same, 1.0f);
    EXPECT_EQ(same->getParticles().front().size, 12.0f);
}

TEST_F(ParticleSystemTest, VariancesSpreadValuesOverTheirRange)
{
    CCParticleSystemQuad* particles = system(400);
    particles->setEmissionRate(400);
    particles->setLife(3);
    particles->setLifeVar(1);
    particles->setStartSize(10);
    particles->setStartSizeVar(4);
    particles->setPosVar(CCPoint(5, 0));
    particles->setStartColor(ccc4f(0.5f, 0.5f, 0.5f, 1));
    particles->setStartColorVar(ccc4f(0.8f, 0, 0, 0));
    // One 1 s update at 400 per second, capped at 400 particles.
    particles->update(1.0f);
    ASSERT_GT(particles->getParticleCount(), 300u);
    float smallest = 1e9f;
    float largest = -1e9f;
    for (const CCParticle& p : particles->getParticles()) {
        // Life 3 plus or minus 1 spans 2 to 4; the 1 s step can take up to 1 s off, hence the
        // lower bound of 1.
        EXPECT_GE(p.timeToLive, 2.0f - 1.0f - 1e-3f);
        EXPECT_LE(p.timeToLive, 4.0f);
        EXPECT_LE(std::abs(p.pos.x), 5.0f);
        EXPECT_EQ(p.pos.y, 0.0f);
        // Red 0.5 plus or minus 0.8 would reach -0.3 to 1.3, so the test expects it clamped.
        EXPECT_GE(p.color.r, 0.0f) << "colours stay within 0..1";
        EXPECT_LE(p.color.r, 1.0f);
        smallest = std::min(smallest, p.size);
        largest = std::max(largest, p.size);
    }
    EXPECT_GE(smallest, 6.0f);
    EXPECT_LE(largest, 14.0f);
    // Size 10 plus or minus 4 spans 6 to 14; extremes past 7 and 13 show the spread reaches both
    // ends.
    EXPECT_LT(smallest, 7.0f) << "the whole range is used";
    EXPECT_GT(largest, 13.0f);
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutResetStartsAfreshAndDurationStops)
{
    CCParticleSystemQuad* particles = system();
    step(particles, 1.0f);
    particles->stopSystem();
    EXPECT_FALSE(particles->isActive());
    const unsigned int live = particles->getParticleCount();
    step(particles, 0.5f);
    // At the stop every particle is at most 1 s old, so after 0.5 s more none has reached its 2 s
    // life.
    EXPECT_EQ(particles->getParticleCount(), live) << "no new particles, none died yet";
    particles->resetSystem();
    EXPECT_TRUE(particles->isActive());
    EXPECT_EQ(particles->getParticleCount(), 0u);

    CCParticleSystemQuad* timed = system();
    timed->setDuration(0.5f);
    step(timed, 1.0f);
    EXPECT_FALSE(timed->isActive());
    // Emission lasts 0.5 s at 10 per second, giving about 5 particles, and none has died by 1 s.
    EXPECT_NEAR(timed->getParticleCount(), 5u, 1u);
}

TEST_F(ParticleSystemTest, TotalsBeyondTheLimitAreRefusedAndSmallerTotalsDropParticles)
{
    // Captures standard error so the refusal message can be searched for below.
    testing::internal::CaptureStderr();
    auto* tooMany = new CCParticleSystemQuad();
    EXPECT_FALSE(tooMany->initWithTotalParticles(4000000000u));
    tooMany->release();
    CCParticleSystemQuad* particles = system(20);
    particles->setTotalParticles(CCParticleSystem::kMaxTotalParticles + 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("more than"), std::string::npos);
    EXPECT_EQ(particles->getTotalParticles(), 20u);

    step(particles, 1.5f);
    particles->setTotalParticles(4);
    // The 15 particles live after 1.5 s are cut to the new total of 4.
    EXPECT_EQ(particles->getParticleCount(), 4u);
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhetherLiveParticlesFollowTheEmitter)
{
    // Each row gives where the particle born at the emitter's origin is drawn, first after the
    // emitter moves 30 right and then after the parent moves 100 up. Free particles stay where
    // they were born, relative ones follow the parent only, and grouped ones follow both.
    const struct {
        tCCPositionType type;
        CCPoint afterEmitterMoves;  // where a particle emitted at the origin is drawn
        CCPoint afterParentMoves;
    } cases[] = {
        {kCCPositionTypeFree, CCPoint(-30, 0), CCPoint(-30, -100)},
        {kCCPositionTypeRelative, CCPoint(-30, 0), CCPoint(-30, 0)},
        {kCCPositionTypeGrouped, CCPoint(0, 0), CCPoint(0, 0)},
    };
    for (const auto& c : cases) {
        CCNode* parent = CCNode::create();
        CCParticleSystemQuad* particles = system();
        particles->setEmissionRate(1000);
        particles->setTotalParticles(1);
        particles->setPositionType(c.type);
        parent->addChild(particles);
        particles->update(0.01f);
        particles->setPosition(30, 0);
        EXPECT_EQ(particles->positionInNodeSpace(particles->getParticles().front()), c.afterEmitterMoves)
            << "type " << c.type;
        parent->setPosition(0, 100);
        EXPECT_EQ(particles->positionInNodeSpace(particles->getParticles().front()), c.afterParentMoves)
            << "type " << c.type;
    }
}

TEST_F(ParticleSystemTest, BlendingFollowsTheAdditiveFlagAndTheTexture)
{
    // One opaque white texel with straight alpha; the render-target texture is the premultiplied
    // case.
    const unsigned char pixel[] = {255, 255, 255, 255};
    auto* straight = new CCTexture2D();
    straight->initWithData(pixel, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1));
    auto* premultiplied = new CCTexture2D();
    premultiplied->initAsRenderTarget(1, 1);
    const struct {
        CCTexture2D* texture;
        bool additive;
        ccBlendFunc blend;
    } cases[] = {
        {premultiplied, false, {1, 0x0303}},
        {premultiplied, true, {1, 1}},
        {straight, false, {0x0302, 0x0303}},
        {straight, true, {0x0302, 1}},
    };
    CCParticleSystemQuad* particles = system();
    for (const auto& c : cases) {
        particles->setTexture(c.texture);
        particles->setBlendAdditive(c.additive);
        EXPECT_EQ(particles->getBlendFunc().src, c.blend.src);
        EXPECT_EQ(particles->getBlendFunc().dst, c.blend.dst);
    }
    straight->release();
    premultiplied->release();
}

TEST_F(ParticleSystemTest, ASystemStepsItselfInARunningSceneUntilItsUpdateIsUnscheduled)
{
    CCDirector* director = CCDirector::sharedDirector();
    // Fixed 0.1 s frames, so 11 main loops give about one second of emission and about 10
    // particles.
    director->setFixedDeltaTime(0.1f);
    CCScene* scene = CCScene::create();
    CCNode* layer = CCNode::create();
    scene->addChild(layer);
    CCParticleSystemQuad* particles = system();
    // The extra reference keeps the system alive while it is moved between parents.
    particles->retain();
    layer->addChild(particles);
    director->runWithScene(scene);
    for (int i = 0; i < 11; ++i) {
        director->mainLoop();
    }
    EXPECT_NEAR(particles->getParticleCount(), 10u, 1u);

    // Its owner takes over the stepping, moving it between parents on the way.
    director->getScheduler()->unscheduleUpdateForTarget(particles);
    particles->removeFromParentAndCleanup(false);
    scene->addChild(particles);
    const unsigned int count = particles->getParticleCount();
    const float ttl = particles->getParticles().front().timeToLive;
    director->mainLoop();
    EXPECT_EQ(particles->getParticleCount(), count);
    EXPECT_EQ(particles->getParticles().front().timeToLive, ttl) << "not stepped by the scheduler any more";
    particles->release();
}

TEST_F(ParticleSystemTest, AnAutoRemovedSystemLeavesItsParentOnceFinished)
{
    CCNode* parent = CCNode::create();
    CCParticleSystemQuad* particles = system();
    particles->setAutoRemoveOnFinish(true);
    parent->addChild(particles);
    step(particles, 0.5f);
    particles->stopSystem();
    // 2.5 s outlasts every 2 s life, after which the finished system is expected to take itself
    // out of its parent.
    step(particles, 2.5f);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

} // namespace
