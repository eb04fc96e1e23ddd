// The image widget on a headless director with a fixed frame time: the autohide fade, the
// opacity factor, the frame animation's controls and images built without a picture.
#include "CleanRun.h"
#include "SpriteFixture.h"

#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/media/VqModelSprite.h"
#include "model/VqModelController.h"
#include "objects/widgets/VqPObjectImage.h"

#include "actions/CCActionManager.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

#include <gtest/gtest.h>

namespace {

// The tag under which the sprite's frame animation runs, so that the tests can find the action
// with getActionByTag or see that it is gone.
constexpr int kTag = VqModelSpriteContainer::kAnimationActionTag;

class ImageTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        // Each mainLoop advances exactly 0.25 s, so four frames are one second of image time.
        director()->setFixedDeltaTime(0.25f);
        scene = CCScene::create();
        director()->runWithScene(scene);
        // One frame lets the director switch to the new scene before any image is added to it.
        director()->mainLoop();
    }

    static CCDirector* director() { return CCDirector::sharedDirector(); }

    static std::shared_ptr<VqModelSpriteContainer> container(int frames)
    {
        // Frames come from the shared sprite fixture as 1 × 1 pictures; the count sets how many
        // frames the animation has.
        return cachedSpriteContainer(frames, CCSize(1, 1));
    }

    static std::shared_ptr<VqModelObjectImage> imageModel(int frames, float autohide = 0.0f)
    {
        auto model = VqModelController::createModel<VqModelObjectImage>();
        // With zero frames the model keeps no image, which the last test uses for the childless
        // case.
        if (frames > 0) {
            model->setImage(container(frames), true);
        }
        // Zero leaves autohide off, as the AutohideZeroOrBelowNeverFades case shows.
        static_cast<VqAttributeFloat*>(model->attribute("Autohide"))->setValue(autohide);
        return model;
    }

    // An image in the running scene, updated by the scheduler every frame.
    VqPObjectImage* placed(const std::shared_ptr<VqModelObjectImage>& model, bool forever = true)
    {
        VqPObjectImage* image = VqPObjectImage::create(model, 1.0f, forever);
        scene->addChild(image);
        // Without a scheduled update mainLoop never calls the image's update, and the autohide
        // clock would not advance.
        image->scheduleUpdate();
        return image;
    }

    static void runFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            director()->mainLoop();
        }
    }

    static CCSprite* sprite(VqPObjectImage* image)
    {
        // Assumes the picture sprite is the first child. Images built without a picture have no
        // children and must not be passed here.
        return static_cast<CCSprite*>(image->getChildren()->objectAtIndex(0));
    }

    CCScene* scene = nullptr;
};

TEST_F(ImageTest, AutohideFadesOverTwoSecondsFromTheFirstUpdateAtItsTimeAndNeverComesBack)
{
    VqPObjectImage* image = placed(imageModel(1, 1.0f));
    // Three frames are 0.75 s, still short of the 1 s autohide.
    runFrames(3);
    EXPECT_FALSE(image->isHidden()) << "0.75 s";
    EXPECT_EQ(sprite(image)->getOpacity(), 255);
    runFrames(1);
    EXPECT_TRUE(image->isHidden()) << "1.0 s";
    // A fresh action takes its first step on the next frame.
    runFrames(5);
    // The action's first step comes on frame 5 and has no elapsed time. The four frames after it
    // add 1.0 s, half of the two-second fade, so 255 drops to about 127.
    EXPECT_NEAR(sprite(image)->getOpacity(), 127, 1) << "half way through the fade";
    runFrames(3);
    EXPECT_GT(sprite(image)->getOpacity(), 0);
    // The tenth frame brings the fade to 2.0 s, so the opacity reaches zero.
    runFrames(1);
    EXPECT_EQ(sprite(image)->getOpacity(), 0);

    // restart does not undo the hiding or bring the opacity back once the fade has run.
    image->restart();
    runFrames(1);
    EXPECT_TRUE(image->isHidden());
    EXPECT_EQ(sprite(image)->getOpacity(), 0) << "a faded image stays faded";
}

TEST_F(ImageTest, AutohideZeroOrBelowNeverFades)
{
    for (float autohide : {0.0f, -1.0f}) {
        SCOPED_TRACE(autohide);
        VqPObjectImage* image = placed(imageModel(1, autohide));
        runFrames(20);
        EXPECT_FALSE(image->isHidden());
        EXPECT_EQ(sprite(image)->getOpacity(), 255);
    }
}

TEST_F(ImageTest, OpacityIsTheModelsTimesTheFactorTruncated)
{
    struct Case {
        float modelOpacity, factor;
        int expected;
    };
    // 1.0 × 0.5 × 255 = 127.5 truncates to 127; 0.5 × 3 = 1.5 is clamped to 255; a negative factor
    // gives 0.
    for (const Case& c : {Case{1.0f, 0.5f, 127}, Case{1.0f, 1.0f, 255}, Case{0.5f, 3.0f, 255}, Case{1.0f, -1.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.modelOpacity << " x " << c.factor);
        auto model = imageModel(1);
        static_cast<VqAttributeFloat*>(model->attribute("Opacity"))->setValue(c.modelOpacity);
        VqPObjectImage* image = VqPObjectImage::create(model, 1.0f, true);
        image->setOpacityFactor(c.factor);
        // A zero-length update applies the opacity without moving any clock.
        image->update(0.0f);
        EXPECT_EQ(sprite(image)->getOpacity(), c.expected);
    }
}

TEST_F(ImageTest, FrameAnimationPausesResumesStopsAndRestarts)
{
    auto model = imageModel(3);
    VqPObjectImage* image = placed(model);
    CCSprite* shown = sprite(image);
    CCActionManager* actions = shown->getActionManager();
    ASSERT_NE(shown->getActionByTag(kTag), nullptr);

    image->pauseAnimation();
    EXPECT_TRUE(actions->isTargetPaused(shown));
    image->resumeAnimation();
    EXPECT_FALSE(actions->isTargetPaused(shown));

    image->stopAnimation();
    EXPECT_EQ(shown->getActionByTag(kTag), nullptr);
    image->restart();
    EXPECT_NE(shown->getActionByTag(kTag), nullptr) << "the kept animation runs again";
    EXPECT_EQ(image->time(), 0.0f);

    image->stopAnimation();
    image->showFrame(4);
    // With three frames, index 4 wraps to 4 mod 3 = 1.
    EXPECT_TRUE(shown->isFrameDisplayed(model->spriteContainer()->getSpriteFrame(1))) << "4 wraps to 1";
}

TEST_F(ImageTest, AnAnimationPlayedOncePlaysAgainOnRestart)
{
    VqPObjectImage* image = placed(imageModel(3), false);
    // Two frames are 0.5 s, well past the length of one pass.
    runFrames(2);
    // A non-looping animation that has finished is removed from the sprite, so the tag lookup
    // gives null.
    EXPECT_EQ(sprite(image)->getActionByTag(kTag), nullptr) << "three frames take 0.1 s";
    image->restart();
    EXPECT_NE(sprite(image)->getActionByTag(kTag), nullptr);
}

// A single-frame image has no animation action, so restart only zeroes the time and restores full
// opacity. The animation key stays as it was.
TEST_F(ImageTest, OneFrameRestartsOnlyItsClockAndOpacity)
{
    VqPObjectImage* image = placed(imageModel(1));
    sprite(image)->setOpacity(10);
    runFrames(2);
    image->setAnimationKey(2);
    image->restart();
    EXPECT_EQ(image->time(), 0.0f);
    EXPECT_EQ(image->animationKey(), 2);
    EXPECT_EQ(sprite(image)->getOpacity(), 255);
    EXPECT_EQ(sprite(image)->getActionByTag(kTag), nullptr);
}

TEST_F(ImageTest, WithoutPicturesTheImageHasNoChildButStillFollowsItsModel)
{
    auto noContainer = imageModel(0);
    auto emptyContainer = imageModel(0);
    // A container with no frames is treated like no container, so neither model gives the image a
    // child.
    emptyContainer->setImage(VqModelController::createModel<VqModelSpriteContainer>(), true);
    for (const auto& model : {noContainer, emptyContainer}) {
        model->setPosition(CCPoint(30, 40));
        VqPObjectImage* image = VqPObjectImage::create(model, 1.0f, true);
        EXPECT_EQ(image->getChildrenCount(), 0u);
        // Position comes from the model even when there is no sprite to carry it.
        EXPECT_EQ(image->getPosition(), CCPoint(30, 40));
        // These calls must cope with having no sprite, and update still adds its time: 0.5 s from
        // zero.
        image->restart();
        image->showFrame(0);
        image->update(0.5f);
        EXPECT_EQ(image->time(), 0.5f);
    }
}

} // namespace
