/*
 * Tests the sprite container: which child sprite shows at a given time, the CCSprite that
 * getSprite builds with a tagged animation run once or forever, and lookups of frames and textures
 * by index. getSprite hands each CCSprite back retained for the caller. ownedSprite therefore
 * records each one, and TearDown releases them before the base fixture's teardown runs.
 */
#include "MediaTestSupport.h"

#include "catalogue/objects/VqModelObject.h"
#include "model/VqModelObserver.h"

#include "actions/CCActionRepeat.h"
#include "actions/CCAnimate.h"
#include "actions/CCAnimation.h"
#include "base/CCAutoreleasePool.h"
#include "sprites/CCSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace catalogue_test;

namespace {

// This is the tag the animation action carries, used to find it on a sprite with getActionByTag.
constexpr int kTag = VqModelSpriteContainer::kAnimationActionTag;

class SpriteContainerTest : public MediaTest {
protected:
    // getSprite's result, owned by the test (released at the end of the test).
    CCSprite* ownedSprite(const VqModelSpriteContainer& model, float speed, bool forever)
    {
        CCSprite* sprite = model.getSprite(speed, forever);
        if (sprite) {
            m_owned.push_back(sprite);
        }
        return sprite;
    }
    void TearDown() override
    {
        for (CCSprite* sprite : m_owned) {
            sprite->release();
        }
        MediaTest::TearDown();
    }

    static void setAnimationSpeed(VqModelSpriteContainer& model, float speed)
    {
        static_cast<VqAttributeFloat*>(model.attribute("Animation Speed"))->setValue(speed);
    }
    static std::shared_ptr<VqModelSprite> sizedSprite(float width)
    {
        auto model = VqModelController::createModel<VqModelSprite>();
        // SourceSize is what frameSizeAt reports and Size is what sizeAt reports. The widths 10,
        // 20 and 30 tell the frames apart, and the heights 1 and 2 tell the two sizes apart.
        static_cast<VqAttributeSize*>(model->attribute("SourceSize"))->setValue(CCSize(width, 1.0f), true);
        static_cast<VqAttributeSize*>(model->attribute("Size"))->setValue(CCSize(width, 2.0f), true);
        return model;
    }

private:
    std::vector<CCSprite*> m_owned;
};

TEST_F(SpriteContainerTest, FrameShownAtATimeWrapsAndNeverLeavesTheList)
{
    struct Case {
        float animationSpeed;
        float time;
        std::size_t frame;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The index is animation speed times time times 30, truncated toward zero and wrapped into the
    // list, with negative values counted from the end: -4 wraps to 2 in a list of 3. NaN and
    // infinity give frame 0.
    const Case cases[] = {
        {1.0f, 0.0f, 0},          {2.0f, 0.1f, 0},        // 2 x 0.1 x 30 = 6, mod 3
        {1.0f, 1.0f / 30, 1},     {1.0f, 0.99f / 30, 0},  // truncated toward zero
        {1.0f, 7.0f / 30, 1},     {-1.0f, 1.0f / 30, 2},  // negative counts from the end
        {1.0f, -4.0f / 30, 2},    {nan, 1.0f, 0},
        {infinity, 1.0f, 0},      {1.0f, nan, 0},
    };
    auto model = VqModelController::createModel<VqModelSpriteContainer>();
    for (float width : {10.0f, 20.0f, 30.0f}) {
        model->addChild(sizedSprite(width), true);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animationSpeed << " x " << c.time);
        setAnimationSpeed(*model, c.animationSpeed);
        const std::size_t frame = model->frameIndexAt(c.time);
        EXPECT_EQ(frame, c.frame);
        // Frame i has width 10 times (i + 1), as set when the sprites were added.
        const float width = 10.0f * static_cast<float>(c.frame + 1);
        EXPECT_EQ(model->frameSizeAt(c.time), CCSize(width, 1.0f));
        EXPECT_EQ(model->sizeAt(c.time), CCSize(width, 2.0f));
    }
    setAnimationSpeed(*model, 1e30f);
    EXPECT_LT(model->frameIndexAt(-1e30f), 3u) << "far beyond int's range, without overflow";
    auto empty = VqModelController::createModel<VqModelSpriteContainer>();
    // An empty container reports zero sizes rather than indexing into nothing.
    EXPECT_EQ(empty->frameSizeAt(1.0f), CCSize());
    EXPECT_EQ(empty->sizeAt(1.0f), CCSize());
}

TEST_F(SpriteContainerTest, SpritesListsOnlyExactSpriteChildrenInOrder)
{
    auto model = container({true, true});
    auto object = VqModelController::createModel<VqModelObject>();
    model->addChild(object, true);
    EXPECT_EQ(model->sprites().size(), 2u) << "an object child is no sprite";
    auto first = model->sprites()[0];
    model->removeChild(first, true);
    ASSERT_EQ(model->sprites().size(), 1u);
    // clone(false, false) copies the animation speed but hands back the same sprite models.
    auto copy = std::static_pointer_cast<VqModelSpriteContainer>(model->clone(false, false));
    EXPECT_EQ(copy->sprites(), model->sprites()) << "a shallow copy shares the sprites";
    EXPECT_FLOAT_EQ(copy->animationSpeed(), 1.0f);
}

TEST_F(SpriteContainerTest, OneSpriteShowsWithoutAnimationAndTheCallerOwnsIt)
{
    auto model = container({true});
    // With one sprite there is nothing to animate, so no action is started.
    CCSprite* sprite = model->getSprite(1.0f, true);
    ASSERT_NE(sprite, nullptr);
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(sprite->retainCount(), 1u) << "one reference, the caller's";
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    sprite->release();
}

TEST_F(SpriteContainerTest, SeveralSpritesRunOneTaggedAnimationOnceOrForever)
{
    auto model = container({true, true, true});
    // The delay per frame is 1 over (30 times animation speed times factor): 0.5 and 1 give 1/15,
    // and 0.5 and 2 give 1/30.
    setAnimationSpeed(*model, 0.5f);

    CCSprite* once = ownedSprite(*model, 1.0f, false);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(once->numberOfRunningActions(), 1u);
    auto* repeat = dynamic_cast<CCRepeat*>(once->getActionByTag(kTag));
    ASSERT_NE(repeat, nullptr);
    auto* animate = dynamic_cast<CCAnimate*>(repeat->getInnerAction());
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), 1.0f / 15.0f);
    EXPECT_EQ(animate->getAnimation()->getFrames()->count(), 3u);
    // Three frames at 1/15 each, played once, last 3/15 seconds.
    EXPECT_FLOAT_EQ(repeat->getDuration(), 3.0f / 15.0f) << "repeated once";

    CCSprite* forever = ownedSprite(*model, 2.0f, true);
    auto* repeatForever = dynamic_cast<CCRepeatForever*>(forever->getActionByTag(kTag));
    ASSERT_NE(repeatForever, nullptr);
    auto* foreverAnimate = dynamic_cast<CCAnimate*>(repeatForever->getInnerAction());
    ASSERT_NE(foreverAnimate, nullptr);
    EXPECT_FLOAT_EQ(foreverAnimate->getAnimation()->getDelayPerUnit(), 1.0f / 30.0f);
}

TEST_F(SpriteContainerTest, FactorsThatAreNotPositiveNumbersLeaveTheFirstFrameStill)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero, negative, NaN, infinite and subnormal factors all start no action, which leaves the
    // first frame showing.
    const float factors[] = {0.0f, -1.0f, nan, std::numeric_limits<float>::infinity(), 1e-45f};
    auto model = container({true, true, true});
    for (float speed : factors) {
        SCOPED_TRACE(speed);
        CCSprite* sprite = ownedSprite(*model, speed, true);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getActionByTag(kTag), nullptr);
    }
    // An attribute speed of 0 stops the animation even when the factor passed in is 1.
    setAnimationSpeed(*model, 0.0f);
    CCSprite* stopped = ownedSprite(*model, 1.0f, true);
    ASSERT_NE(stopped, nullptr);
    EXPECT_EQ(stopped->getActionByTag(kTag), nullptr) << "an \"Animation Speed\" of 0";
}

TEST_F(SpriteContainerTest, FramesNotLoadedAreLeftOutOfTheAnimation)
{
    // Only sprites whose frame is cached join the animation. One cached frame of three leaves
    // nothing to animate, and two of three give a two-frame loop.
    CCSprite* onlyFirstLoaded = ownedSprite(*container({true, false, false}), 1.0f, true);
    ASSERT_NE(onlyFirstLoaded, nullptr);
    EXPECT_EQ(onlyFirstLoaded->getActionByTag(kTag), nullptr) << "one frame left: nothing to animate";

    CCSprite* twoLoaded = ownedSprite(*container({true, false, true}), 1.0f, true);
    auto* repeat = dynamic_cast<CCRepeatForever*>(twoLoaded->getActionByTag(kTag));
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(static_cast<CCAnimate*>(repeat->getInnerAction())->getAnimation()->getFrames()->count(), 2u);
}

TEST_F(SpriteContainerTest, MissingPicturesGiveALoggedPlaceholderAndNoSpritesGiveNothing)
{
    auto unloaded = VqModelController::createModel<VqModelSpriteContainer>();
    // The first sprite is sized but not cached, and the second is cached. The result uses the
    // placeholder texture and takes the first sprite's SourceSize of 40 by 1.
    unloaded->addChild(sizedSprite(40.0f), true);
    unloaded->addChild(sprite(), true);
    testing::internal::CaptureStderr();
    CCSprite* placeholder = ownedSprite(*unloaded, 1.0f, true);
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->getTexture(), CCTextureCache::sharedTextureCache()->placeholderTexture());
    EXPECT_EQ(placeholder->getContentSize(), CCSize(40.0f, 1.0f)) << "the sprite's own size";
    EXPECT_NE(log.find("VqBaseModelSpriteContainer::getSprite - a sprite model does not contain a sprite"),
              std::string::npos);

    // With no sprites, getSprite and getSpriteFrame both return nullptr and each logs its own
    // message.
    auto empty = VqModelController::createModel<VqModelSpriteContainer>();
    testing::internal::CaptureStderr();
    EXPECT_EQ(empty->getSprite(1.0f, true), nullptr);
    EXPECT_EQ(empty->getSpriteFrame(0), nullptr);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("VqBaseModelSpriteContainer::getSprite - no sprites are contained"), std::string::npos);
    EXPECT_NE(log.find("VqBaseModelSpriteContainer::getSpriteFrame - no sprites are contained"), std::string::npos);
}

TEST_F(SpriteContainerTest, FramesAndTexturesByIndex)
{
    auto model = container({true, true, true});
    const auto frameOf = [&](std::size_t i) { return model->sprites()[i]->spriteFrame(); };
    // getSpriteFrame wraps its index: 7 mod 3 is 1, and -1 and -7 both land on 2.
    EXPECT_EQ(model->getSpriteFrame(7), frameOf(1));
    EXPECT_EQ(model->getSpriteFrame(-1), frameOf(2));
    EXPECT_EQ(model->getSpriteFrame(-7), frameOf(2));

    // textureAt loads from disk by id, so sprite 1 gets id 8 and an image at the matching path. It
    // does not wrap, so -1 and 3 give nullptr.
    model->sprites()[1]->setId(8);
    writeSolidPng(dir, "data/images/VqModelSprite_ID8.png", 2, 2);
    EXPECT_NE(model->textureAt(1), nullptr);
    EXPECT_EQ(model->textureAt(-1), nullptr);
    EXPECT_EQ(model->textureAt(3), nullptr);
}

TEST_F(SpriteContainerTest, ExcludedFromAtlasNotifiesOnlyOnChange)
{
    struct ChangeCounter : VqModelObserver {
        void attributeChanged(VqBaseAttribute*, int) override { ++changes; }
        int changes = 0;
    } counter;
    auto model = container({});
    model->addObserver(&counter);
    // false is the default, so setting it reports no change.
    model->setExcludedFromAtlas(false);
    EXPECT_EQ(counter.changes, 0);
    model->setExcludedFromAtlas(true);
    EXPECT_TRUE(model->excludedFromAtlas());
    EXPECT_EQ(counter.changes, 1);
    model->removeObserver(&counter);
}

} // namespace
