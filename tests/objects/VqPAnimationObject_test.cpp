// The animation object on a headless director: when its end comes and what the end does,
// where its frames hang and stand, the tags and factor they take from it, and frame
// nodes that leave their parents while the animation still lists them.
#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"
#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "catalogue/media/VqModelAnimation.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqModelController.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/widgets/VqPObjectImage.h"
#include "objects/widgets/VqPObjectText.h"
#include "screens/VqPGameFieldCamera.h"

#include "actions/CCActionManager.h"
#include "base/CCArray.h"
#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "sprites/CCSprite.h"

#include "CleanRun.h"
#include "SpriteFixture.h"
#include "PowerupTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

// A deleter that calls release() instead of delete, so the test drops only its own reference. The
// scene may still hold another.
struct ObjectRelease {
    void operator()(CCObject* object) const { object->release(); }
};
// The animation object is made with `new`: the test is its one owner.
using OwnedAnimation = std::unique_ptr<VqPAnimationObject, ObjectRelease>;

// 1/64 s adds up without rounding, so a frame count names an exact time.
constexpr float kFrame = 1.0f / 64.0f;

// Counts end callbacks. setEndCallback takes a member function and this object, so the counter
// must live while updates run.
struct EndCounter {
    void ended() { ++ends; }
    int ends = 0;
};

class AnimationObjectTest : public CleanRunTest {
protected:
    // One mainLoop pass after runWithScene lets the director take the scene on before any object
    // is added to it.
    void SetUp() override
    {
        CleanRunTest::SetUp();
        m_scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(m_scene);
        CCDirector::sharedDirector()->mainLoop();
        m_animation = VqModelController::createModel<VqModelAnimation>();
    }

    // Frames are the animation model's children in the order added. nodeAtIndex follows that order
    // even after a frame is moved under another frame.
    template <class T>
    std::shared_ptr<T> addFrame()
    {
        auto frame = VqModelController::createModel<T>();
        m_animation->addChild(frame, true);
        return frame;
    }

    // A power-up frame that appears on every roll.
    std::shared_ptr<VqModelObjectAssetPowerup> addPowerupFrame()
    {
        auto frame = addFrame<VqModelObjectAssetPowerup>();
        frame->setAsset(powerup_test::placedPowerup()->asset());
        return frame;
    }

    // A unit frame placing an obstacle, as every unit that stands does.
    std::shared_ptr<VqModelObjectAssetUnit> addUnitFrame()
    {
        auto frame = addFrame<VqModelObjectAssetUnit>();
        frame->setAsset(makeModel<VqModelAssetObstacle>());
        return frame;
    }

    // An image frame showing `sprites` sprites of 10 × 20 points.
    std::shared_ptr<VqModelObjectImage> addImage(int sprites = 1)
    {
        auto image = addFrame<VqModelObjectImage>();
        // Every sprite's SourceSize is set to 10 × 20. The bounds and nested-position checks
        // depend on that size.
        auto container = cachedSpriteContainer(sprites, CCSize(10, 20));
        for (const auto& sprite : container->children()) {
            sprite->attributeOfClass<VqAttributeSize>("SourceSize")->setValue(CCSize(10, 20), true);
        }
        image->setImage(container, true);
        return image;
    }

    void setTiming(float duration, bool loop, float speed = 1.0f)
    {
        m_animation->setDuration(duration);
        m_animation->setLoop(loop);
        m_animation->attributeOfClass<VqAttributeFloat>("Speed")->setValue(speed);
    }

    // Built in the running scene, as owners place it.
    OwnedAnimation build()
    {
        // The last argument is the apply-spawners flag. addChild gives the scene a second
        // reference beside the test's.
        OwnedAnimation object(new VqPAnimationObject(m_animation, nullptr, true));
        m_scene->addChild(object.get());
        return object;
    }

    // Each step is exactly 1/64 s, so n frames make n/64 s with no rounding drift.
    static void update(VqPAnimationObject& object, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            object.update(kFrame);
        }
    }

    // The image node's first child is its sprite. Pausing is kept per target in the sprite's
    // action manager.
    static CCSprite* spriteOf(CCNode* image) { return static_cast<CCSprite*>(image->getChildren()->objectAtIndex(0)); }

    static bool isPaused(CCNode* image)
    {
        CCSprite* sprite = spriteOf(image);
        return sprite->getActionManager()->isTargetPaused(sprite);
    }

    CCScene* m_scene = nullptr;
    std::shared_ptr<VqModelAnimation> m_animation;
};

TEST_F(AnimationObjectTest, ZeroDurationEndsOnEveryVisibleFrameAndAHiddenOneDoesNotAdvance)
{
    setTiming(0.0f, true);
    addImage();
    OwnedAnimation object = build();
    EndCounter counter;
    object->setEndCallback(&EndCounter::ended, &counter);
    // With zero duration, every visible update is an end: 5 updates give 5 ends.
    update(*object, 5);
    EXPECT_EQ(counter.ends, 5);

    object->setVisible(false);
    update(*object, 5);
    EXPECT_EQ(counter.ends, 5) << "hidden, no time passes";

    // Half way through a second, hidden for a long while: the end is still half a
    // second of visible time away.
    setTiming(1.0f, true);
    object->setVisible(true);
    // 32 frames make 0.5 s, and the 640 hidden frames add nothing. 32 more reach exactly 1 s
    // without an end, so only the next frame, past 1 s, brings the sixth.
    update(*object, 32);
    object->setVisible(false);
    update(*object, 640);
    object->setVisible(true);
    update(*object, 32);
    EXPECT_EQ(counter.ends, 5);
    update(*object, 1);
    EXPECT_EQ(counter.ends, 6);
}

TEST_F(AnimationObjectTest, WithoutLoopTheEndPausesImagesAndTheCallbackStillRepeats)
{
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        m_animation = VqModelController::createModel<VqModelAnimation>();
        setTiming(0.5f, loop);
        addImage(3);
        OwnedAnimation object = build();
        EndCounter counter;
        object->setEndCallback(&EndCounter::ended, &counter);
        CCNode* image = object->nodeAtIndex(0);
        ASSERT_NE(image, nullptr);

        // 33/64 s is just past 0.5 s, so the first end comes. After 66 frames the time is past 1 s
        // and the second end comes.
        update(*object, 33);
        EXPECT_EQ(counter.ends, 1);
        // Only the non-looping run pauses its image sprites at the end.
        EXPECT_EQ(isPaused(image), !loop);
        update(*object, 33);
        EXPECT_EQ(counter.ends, 2) << "the end comes every \"Duration\"";

        // Pausing and resuming reach the image sprites directly, whatever the loop flag.
        object->resumeImageChildren();
        EXPECT_FALSE(isPaused(image));
        object->pauseImageChildren();
        EXPECT_TRUE(isPaused(image));
        object->resumeImageChildren();
        object->removeFromParent();
    }
}

TEST_F(AnimationObjectTest, DurationInFramesTruncatesAtThirtyAFrameAndSaturates)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float duration;
        int frames;
    };
    // Frames are duration × 30, truncated toward zero: 2.5 gives 75, and 0.99 gives 29.7, then 29.
    // Durations beyond int range clamp to INT_MAX or INT_MIN, and NaN gives 0.
    for (const Case& c : {Case{2.5f, 75}, Case{0.99f, 29}, Case{1.0f, 30}, Case{0.0f, 0}, Case{1e10f, INT_MAX},
                          Case{-1e10f, INT_MIN}, Case{nan, 0}}) {
        SCOPED_TRACE(c.duration);
        m_animation->attributeOfClass<VqAttributeFloat>("Duration")->setValue(c.duration);
        OwnedAnimation object(new VqPAnimationObject(m_animation, nullptr, false));
        EXPECT_EQ(object->durationInFrames(), c.frames);
    }
    // With no model, both the frame count and the duration in frames are 0.
    OwnedAnimation empty(new VqPAnimationObject(nullptr, nullptr, false));
    EXPECT_EQ(empty->durationInFrames(), 0);
    EXPECT_EQ(empty->frameCount(), 0);
}

TEST_F(AnimationObjectTest, ANaNDurationNeverEnds)
{
    m_animation->attributeOfClass<VqAttributeFloat>("Duration")->setValue(std::numeric_limits<float>::quiet_NaN());
    addImage();
    OwnedAnimation object = build();
    EndCounter counter;
    object->setEndCallback(&EndCounter::ended, &counter);
    // 200 frames are 3.125 s, long past any ordinary duration, yet a NaN duration must bring no
    // end.
    update(*object, 200);
    EXPECT_EQ(counter.ends, 0);
}

TEST_F(AnimationObjectTest, WithoutAModelTheObjectIsAnInertNode)
{
    // Default-constructed with no model: each call below must work on an object with no children.
    OwnedAnimation object(new VqPAnimationObject());
    m_scene->addChild(object.get());
    object->update(kFrame);
    object->setVisible(false);
    object->restartAnimations();
    object->setOpacityFactor(0.5f);
    EXPECT_EQ(object->nodeAtIndex(0), nullptr);
    EXPECT_EQ(object->getChildrenCount(), 0u);
    EXPECT_EQ(object->boundingRect().size, CCSize(0, 0));
}

TEST_F(AnimationObjectTest, FramesHangByTheirFirstObjectParentAndLabelsKeepTheirOwnPlace)
{
    // Frames: outer, nested inside outer, a label, and one whose object parent is not a
    // frame of this animation.
    auto outer = addImage();
    outer->setPosition(CCPoint(30, 40));
    auto nested = addImage();
    nested->setPosition(CCPoint(1, 2));
    outer->addChild(nested, true);
    auto label = addFrame<VqModelObjectLabel>();
    label->setPosition(CCPoint(30, 40));
    auto stray = addImage();
    // `elsewhere` is not part of this animation, so stray's object parent has no node here and
    // stray hangs on the animation object.
    auto elsewhere = VqModelController::createModel<VqModelObjectImage>();
    elsewhere->addChild(stray, true);
    outer->setScale(CCPoint(2, 3));

    OwnedAnimation object = build();
    CCNode* outerNode = object->nodeAtIndex(0);
    CCNode* nestedNode = object->nodeAtIndex(1);
    CCNode* labelNode = object->nodeAtIndex(2);
    CCNode* strayNode = object->nodeAtIndex(3);
    ASSERT_TRUE(outerNode && nestedNode && labelNode && strayNode);
    EXPECT_NE(dynamic_cast<VqPObjectText*>(labelNode), nullptr);

    EXPECT_EQ(outerNode->getParent(), object.get());
    EXPECT_EQ(outerNode->getPosition(), CCPoint(30, 40));
    EXPECT_EQ(outerNode->getScaleX(), 2.0f);
    EXPECT_EQ(outerNode->getScaleY(), 3.0f);
    EXPECT_EQ(nestedNode->getParent(), outerNode);
    // Nested sits at (1, 2) from the centre of its 10 × 20 parent, which makes (5 + 1, 10 + 2) =
    // (6, 12).
    EXPECT_EQ(nestedNode->getPosition(), CCPoint(6, 12)) << "from the centre of the 10 × 20 parent";
    EXPECT_EQ(labelNode->getParent(), object.get());
    EXPECT_EQ(labelNode->getPosition(), CCPoint(0, 0)) << "the text object places its label itself";
    EXPECT_EQ(strayNode->getParent(), object.get()) << "its parent has no node here";

    // Direct children only: outer's 20 × 60 box around (30, 40) and the stray 10 × 20
    // box around the origin.
    const CCRect bounds = object->boundingRect();
    // Outer is 10 × 20 scaled 2 × 3, so 20 × 60 centred at (30, 40), spanning x 20 to 40 and y 10
    // to 70. Stray spans x -5 to 5 and y -10 to 10. Their union starts at (-5, -10) and measures
    // 45 × 80.
    EXPECT_EQ(bounds.origin, CCPoint(-5, -10));
    EXPECT_EQ(bounds.size, CCSize(45, 80));
}

TEST_F(AnimationObjectTest, AnUnknownFrameIsLoggedAndTheOthersBuild)
{
    // The group frame builds no node, so its slot stays null. Later frames keep their indices, and
    // frameCount still counts it.
    addFrame<VqModelObjectGroup>();
    addImage();
    testing::internal::CaptureStderr();
    OwnedAnimation object = build();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Warning uknown object type"), std::string::npos) << log;
    EXPECT_EQ(object->frameCount(), 2);
    EXPECT_EQ(object->nodeAtIndex(0), nullptr);
    EXPECT_NE(dynamic_cast<VqPObjectImage*>(object->nodeAtIndex(1)), nullptr);
    // An index past the last frame gives null rather than failing.
    EXPECT_EQ(object->nodeAtIndex(2), nullptr);
}

TEST_F(AnimationObjectTest, ParentTagsReachEveryFrameAndStayWhenDetached)
{
    addImage();
    auto label = addFrame<VqModelObjectLabel>();
    // Built outside the scene. At first the label's node carries its model id as its tag.
    OwnedAnimation object(new VqPAnimationObject(m_animation, nullptr, false));
    EXPECT_EQ(object->nodeAtIndex(1)->getTag(), static_cast<int>(label->id())) << "a label carries its id at first";

    CCNode* parent = CCNode::create();
    parent->setTag(7);
    // Added under a parent tagged 7, the object and each frame node take 7. They keep it after the
    // object is removed from that parent.
    parent->addChild(object.get());
    object->removeFromParent();
    EXPECT_EQ(object->getTag(), 7);
    EXPECT_EQ(object->nodeAtIndex(0)->getTag(), 7);
    EXPECT_EQ(object->nodeAtIndex(1)->getTag(), 7);
}

TEST_F(AnimationObjectTest, OpacityFactorReachesImagesByTheirNodeAndObjectsByTheirOwn)
{
    addImage();
    addFrame<VqModelObjectButton>();
    addPowerupFrame();
    OwnedAnimation object = build();
    // Image and button frames both become VqPObjectImage nodes and take the factor on that node.
    // The power-up frame becomes an object and takes it through its own opacityFactor.
    object->setOpacityFactor(0.5f);
    EXPECT_EQ(object->opacityFactor(), 0.5f);
    for (int index : {0, 1}) {
        auto* image = dynamic_cast<VqPObjectImage*>(object->nodeAtIndex(index));
        ASSERT_NE(image, nullptr) << index;
        EXPECT_EQ(image->opacityFactor(), 0.5f) << index;
    }
    EXPECT_EQ(static_cast<VqPObject*>(object->nodeAtIndex(2))->opacityFactor(), 0.5f);
}

TEST_F(AnimationObjectTest, ZOrderIsTheFirstParentAboveTheChainOfAnimations)
{
    auto* camera = new VqPGameFieldCamera();
    camera->init();
    camera->autorelease();
    // The camera sits in the scene at z 4. Outer goes under it at 2 and inner under outer at 3,
    // yet inner reads 4 for both values, found by walking up past the animation objects.
    m_scene->addChild(camera, 4);
    OwnedAnimation outer(new VqPAnimationObject());
    OwnedAnimation inner(new VqPAnimationObject());
    EXPECT_EQ(outer->fieldZOrder(), 0) << "no parent";
    outer->setZOrder(9);
    EXPECT_EQ(outer->getZOrder(), 9) << "without a parent, its own";
    camera->addChild(outer.get(), 2);
    outer->addChild(inner.get(), 3);
    EXPECT_EQ(inner->getZOrder(), 4);
    EXPECT_EQ(inner->fieldZOrder(), 4) << "the camera's own, through the chain";
    outer->removeFromParent();
    m_scene->addChild(outer.get());
    // Once the chain ends at the scene instead of the camera, the field z order is 0.
    EXPECT_EQ(inner->fieldZOrder(), 0) << "not under the camera";
}

TEST_F(AnimationObjectTest, SpawnerFramesTakeTheFlagAndLeaveDepthZero)
{
    struct Case {
        bool spawner;
        int depth;
        bool applySpawners;
        int depthAfter;
    };
    // A spawner at depth 0 has its model depth set to -1 whether or not spawners apply, while a
    // depth of 5 stays. A non-spawner keeps 0. The node is a spawner only when the model says so
    // and the flag is on.
    for (const Case& c : {Case{true, 0, true, -1}, Case{true, 0, false, -1}, Case{true, 5, true, 5},
                          Case{false, 0, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.spawner << " at depth " << c.depth << ", apply " << c.applySpawners);
        m_animation = VqModelController::createModel<VqModelAnimation>();
        auto unit = addUnitFrame();
        unit->setHasSpawner(c.spawner);
        unit->setZDepth(c.depth);
        OwnedAnimation object(new VqPAnimationObject(m_animation, nullptr, c.applySpawners));
        EXPECT_EQ(unit->zDepth(), c.depthAfter);
        auto* node = dynamic_cast<VqPObject*>(object->nodeAtIndex(0));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->isSpawner(), c.spawner && c.applySpawners);
    }
}

// A unit frame holding a power-up frame: the power-up finishes, the unit removes it
// from its children, and the animation still lists it. Without the animation's own
// reference, the walks below touch freed memory (seen under AddressSanitizer).
TEST_F(AnimationObjectTest, AFrameThatLeftItsParentIsDroppedNotTouched)
{
    auto unit = addUnitFrame();
    auto powerup = addPowerupFrame();
    unit->addChild(powerup, true);
    OwnedAnimation object = build();
    auto* unitNode = dynamic_cast<VqPObject*>(object->nodeAtIndex(0));
    auto* powerupNode = dynamic_cast<VqPObject*>(object->nodeAtIndex(1));
    ASSERT_TRUE(unitNode && powerupNode);
    ASSERT_EQ(powerupNode->getParent(), unitNode);
    EXPECT_TRUE(static_cast<VqPObjectAsset*>(powerupNode)->followsNode());
    // Drop the creation's autorelease references: the frames' holders keep the rest.
    CCPoolManager::sharedPoolManager()->finalize();

    powerupNode->setState(5);
    // After this state change and one update, the unit has dropped the power-up and the
    // animation's slot 1 reads null.
    object->update(kFrame);
    EXPECT_EQ(object->nodeAtIndex(1), nullptr) << "gone from the unit";
    // Each call below walks the frame list and must pass the dropped slot without touching its
    // node.
    object->update(kFrame);
    object->setVisible(false);
    object->setVisible(true);
    CCNode* parent = CCNode::create();
    parent->setTag(3);
    object->removeFromParent();
    parent->addChild(object.get());
    object->restartAnimations();
    object->setOpacityFactor(0.5f);
    // The new parent's tag still reaches the surviving unit node, and index 0 still returns it.
    EXPECT_EQ(unitNode->getTag(), 3);
    EXPECT_EQ(object->nodeAtIndex(0), unitNode);
}

} // namespace
