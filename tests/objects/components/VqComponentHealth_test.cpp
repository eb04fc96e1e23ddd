// The health component on an asset object, with the monotonic clock following the
// test's frame time: hit windows, the starting hit points, dying after the delay, and
// the damage animation's place among the owner's overrides.
#include "../AssetTestSupport.h"

#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/media/VqModelSound.h"
#include "model/VqAttributeFundamental.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/components/VqComponentHealth.h"
#include "services/VqClock.h"
#include "services/VqSound.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"

#include "CleanRun.h"
#include "SpriteFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

using namespace asset_test;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct ObjectRelease {
    void operator()(CCObject* object) const { object->release(); }
};
using OwnedAnimation = std::unique_ptr<VqPAnimationObject, ObjectRelease>;

// An animation of one image frame that ends after `duration` seconds.
std::shared_ptr<VqModelAnimation> imageAnimation(float duration)
{
    auto animation = makeModel<VqModelAnimation>();
    auto image = makeModel<VqModelObjectImage>();
    image->setImage(cachedSpriteContainer(1, CCSize(10, 10)), true);
    animation->addChild(image, true);
    animation->setDuration(duration);
    animation->setLoop(true);
    return animation;
}

class HealthTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        CCDirector::sharedDirector()->runWithScene(CCScene::create());
        vqSetMonotonicTicks([this] { return m_ticks; });
    }

    void advance(double seconds) { m_ticks += std::llround(seconds * kVqTicksPerSecond); }

    // One frame of `dt` seconds: the clock moves, then the owner updates.
    void step(VqPObjectAsset& owner, float dt)
    {
        advance(dt);
        owner.update(dt);
    }

    // An obstacle whose asset carries a health component with these values.
    static TestAsset* owner(float health, float deathDelay = 0.0f,
                            const std::shared_ptr<VqModelAnimation>& damageAnimation = nullptr,
                            const std::shared_ptr<VqModelSound>& damageSound = nullptr)
    {
        auto component = makeModel<VqModelComponentHealth>();
        component->attributeOfClass<VqAttributeFloat>("Health")->setValue(health);
        component->attributeOfClass<VqAttributeFloat>("Death Delay")->setValue(deathDelay);
        component->attributeOfClass<VqAttributeAnimation>("Taking Damage Anim.")->setValue(damageAnimation, true);
        component->attributeOfClass<VqAttributeSound>("Taking Damage Sound")->setValue(damageSound, true);
        auto model = placedModel();
        model->asset()->addChild(component, true);
        return TestAsset::create(model);
    }

    std::int64_t m_ticks = 0;
};

TEST_F(HealthTest, HitWindowsAreMeasuredInTimeCutToWholeMilliseconds)
{
    struct Case {
        std::string name;
        float window;
        double gap; // seconds from the first hit to the second
        bool taken;
    };
    const Case cases[] = {
        {"0.3 s into a 0.5 s window", 0.5f, 0.3, false},
        {"0.6 s after a 0.5 s window", 0.5f, 0.6, true},
        {"at the end of a 0.5 s window", 0.5f, 0.5, true},
        {"0.0004 s is cut to none", 0.0004f, 0.0, true},
        {"0.0019 s is cut to 1 ms", 0.0019f, 0.0012, true},
        {"a NaN window is none", kNaN, 0.0, true},
        {"a negative window is none", -1.0f, 0.0, true},
        {"a huge window saturates: a day later", 1e30f, 86400.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VqComponentHealth* health = owner(10.0f)->healthComponent();
        ASSERT_NE(health, nullptr);
        EXPECT_TRUE(health->takeDamage(1, c.window));
        advance(c.gap);
        EXPECT_EQ(health->takeDamage(1, 0.0f), c.taken);
        EXPECT_EQ(health->health(), c.taken ? 8 : 9);
    }
}

TEST_F(HealthTest, HitPointsStartFromHealthAndAtLeastOne)
{
    const struct {
        float health;
        int expected;
    } cases[] = {{0.0f, 1}, {-5.0f, 1}, {0.5f, 1}, {3.7f, 3}, {1e12f, INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Health " + std::to_string(c.health));
        EXPECT_EQ(owner(c.health)->healthComponent()->health(), c.expected);
    }
}

// A hit beyond the hit points leaves 0, refuses every later hit, never shows the damage
// animation, and kills the owner once the delay has run out; a NaN delay never does.
TEST_F(HealthTest, TheFatalHitKillsAfterTheDeathDelay)
{
    const struct {
        float delay;
        int killedInFrame; // 0: never within the frames run
    } cases[] = {{0.0f, 1}, {0.5f, 3}, {kNaN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Death Delay " + std::to_string(c.delay));
        TestAsset* object = owner(3.0f, c.delay, imageAnimation(1.0f));
        VqComponentHealth* health = object->healthComponent();
        EXPECT_TRUE(health->takeDamage(5, 0.0f));
        EXPECT_EQ(health->health(), 0);
        EXPECT_TRUE(health->isDying());
        EXPECT_FALSE(health->takeDamage(1, 0.0f));
        for (int frame = 1; frame <= 10; ++frame) {
            step(*object, 0.2f);
            const bool killed = c.killedInFrame != 0 && frame >= c.killedInFrame;
            ASSERT_EQ(object->state() == kVqStateDying, killed) << "frame " << frame;
            EXPECT_EQ(health->isDying(), !killed);
            EXPECT_FALSE(object->hasOverrideAnimations());
        }
    }
}

// Each hit taken restarts the damage animation over the owner's other override; its
// end gives the look back.
TEST_F(HealthTest, TheDamageAnimationShowsOverOtherOverridesFromItsStart)
{
    constexpr float kDt = 0.125f;
    auto sound = makeModel<VqModelSound>();
    TestAsset* object = owner(10.0f, 0.0f, imageAnimation(0.5f), sound);
    VqComponentHealth* health = object->healthComponent();
    VqPAnimationObject* damage = health->damageAnimation();
    ASSERT_NE(damage, nullptr);
    EXPECT_FALSE(damage->isVisible());
    OwnedAnimation jump(new VqPAnimationObject(imageAnimation(10.0f)));
    object->setAnimation(2, jump.get(), nullptr);

    EXPECT_TRUE(health->takeDamage(1, 0.0f));
    EXPECT_EQ(object->currentAnimation(), jump.get()) << "feedback waits for the update";
    step(*object, kDt);
    EXPECT_EQ(object->currentAnimation(), damage);
    EXPECT_TRUE(damage->isVisible());
    EXPECT_FALSE(jump->isVisible());
    int damageSounds = 0;
    for (const VqSound* played : VqSound::sounds()) {
        damageSounds += played->owner() == health && played->model() == sound ? 1 : 0;
    }
    EXPECT_EQ(damageSounds, 1);

    step(*object, kDt);
    step(*object, kDt);
    EXPECT_TRUE(health->takeDamage(1, 0.0f));
    // Without the restart it would end in the fifth frame.
    for (int frame = 4; frame <= 7; ++frame) {
        step(*object, kDt);
        ASSERT_EQ(object->currentAnimation(), damage) << "frame " << frame;
    }
    step(*object, kDt);
    EXPECT_EQ(object->currentAnimation(), jump.get());
    EXPECT_FALSE(damage->isVisible());
    EXPECT_TRUE(jump->isVisible());
    EXPECT_EQ(health->health(), 8);
}

TEST_F(HealthTest, DyingTakesTheDamageAnimationAway)
{
    TestAsset* object = owner(10.0f, 0.0f, imageAnimation(1.0f));
    VqComponentHealth* health = object->healthComponent();
    health->takeDamage(1, 0.0f);
    step(*object, 0.1f);
    ASSERT_EQ(object->currentAnimation(), health->damageAnimation());
    object->setState(kVqStateDying);
    EXPECT_FALSE(object->hasOverrideAnimations());
    EXPECT_FALSE(health->damageAnimation()->isVisible());
}

} // namespace
