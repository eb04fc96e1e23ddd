// The rotation mapper on an asset object with a body: when it takes over the look, the
// frame it shows for the body's angle, the node it keeps unrotated, and what ends it.
#include "../AssetTestSupport.h"

#include "catalogue/behaviour/VqModelComponentRotationMapper.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/media/VqModelAnimation.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/components/VqComponentRotationMapper.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "sprites/CCSprite.h"

#include "CleanRun.h"
#include "SpriteFixture.h"

#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

using namespace asset_test;

namespace {

// A full turn in 36 frames: 1.2 s at 30 frames a second.
constexpr int kFrames = 36;

class RotationMapperTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        CCDirector::sharedDirector()->runWithScene(CCScene::create());
        m_sprites = cachedSpriteContainer(kFrames, CCSize(10, 10));
        auto image = makeModel<VqModelObjectImage>();
        image->setImage(m_sprites, true);
        auto animation = makeModel<VqModelAnimation>();
        animation->addChild(image, true);
        animation->setDuration(kFrames / 30.0f);
        auto mapper = makeModel<VqModelComponentRotationMapper>();
        mapper->attributeOfClass<VqAttributeAnimation>("Animation")->setValue(animation, true);
        auto model = placedModel();
        model->asset()->addChild(mapper, true);
        m_owner = TestAsset::create(model);
        m_owner->createPhysicsBody(&m_world, false);
        m_mapper = dynamic_cast<VqComponentRotationMapper*>(m_owner->components().front());
        ASSERT_NE(m_mapper, nullptr);
        ASSERT_NE(m_mapper->animation(), nullptr);
    }

    void turnBody(double degrees)
    {
        b2Body* body = m_owner->body();
        body->SetTransform(body->GetPosition(), static_cast<float>(degrees * std::numbers::pi / 180.0));
    }

    // Whether the image of the mapper's animation shows sprite `index`.
    bool showsFrame(int index) const
    {
        auto* image = m_mapper->animation()->nodeAtIndex(0);
        auto* sprite = static_cast<CCSprite*>(image->getChildren()->objectAtIndex(0));
        return sprite->isFrameDisplayed(m_sprites->getSpriteFrame(index));
    }

    // Outlives the owner, which the clean run's drain in TearDown destroys.
    b2World m_world{b2Vec2(0.0f, 0.0f)};
    std::shared_ptr<VqModelSpriteContainer> m_sprites;
    TestAsset* m_owner = nullptr;
    VqComponentRotationMapper* m_mapper = nullptr;
};

TEST_F(RotationMapperTest, TakesOverTheLookOnTheFirstUpdateWithTime)
{
    EXPECT_FALSE(m_mapper->isActive());
    m_mapper->update(0.0f);
    EXPECT_FALSE(m_mapper->isActive());
    EXPECT_FALSE(m_owner->hasOverrideAnimations());
    m_mapper->update(kFrameTime);
    EXPECT_TRUE(m_mapper->isActive());
    EXPECT_EQ(m_owner->currentAnimation(), m_mapper->animation());
}

TEST_F(RotationMapperTest, TheBodyAngleChoosesTheFrame)
{
    const struct {
        double degrees;
        int frame; // the sprite shown; index 36 wraps to 0
    } cases[] = {{0.0, 0}, {95.0, 9}, {-95.0, 27}, {359.0, 35}, {-720.0, 0}, {725.0, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " degrees");
        // Another sprite first, so the case shows its own.
        m_mapper->animation()->showFrame(c.frame + 1);
        turnBody(c.degrees);
        m_mapper->update(kFrameTime);
        EXPECT_TRUE(showsFrame(c.frame));
    }
}

TEST_F(RotationMapperTest, PostUpdateKeepsTheNodeUnrotated)
{
    m_owner->setRotation(40.0f);
    m_owner->postUpdateComponents();
    EXPECT_EQ(m_owner->getRotation(), 0.0f);
}

TEST_F(RotationMapperTest, ASpawnerOwnerTurnsItOff)
{
    m_owner->setSpawner(true);
    m_mapper->update(kFrameTime);
    EXPECT_FALSE(m_mapper->isActive());
    EXPECT_FALSE(m_owner->hasOverrideAnimations());
    EXPECT_FALSE(m_mapper->animation()->isVisible());
}

// A copy of an object gets its start once from its source and once from its first
// update: the second start must leave no second override that outlives dying.
TEST_F(RotationMapperTest, StartedTwiceDyingLeavesNoOverride)
{
    m_mapper->setActive(true);
    m_mapper->setActive(true);
    m_mapper->update(kFrameTime);
    m_owner->setState(kVqStateDying);
    EXPECT_FALSE(m_mapper->isActive());
    EXPECT_FALSE(m_owner->hasOverrideAnimations());
    EXPECT_FALSE(m_mapper->animation()->isVisible());
}

} // namespace
