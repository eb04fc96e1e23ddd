/*
 * Tests the animation model's defaults and its frames, which are its VqModelObject children in
 * insertion order. Clearing frames removes only those children and tells observers of each
 * removal. The setters notify only on a real change. ChangeCounter counts observer callbacks so
 * each test can compare counts after a call.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/media/VqModelSprite.h"
#include "model/VqModelObserver.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using AnimationTest = CatalogueTest;

struct ChangeCounter : VqModelObserver {
    void childRemoved(const std::shared_ptr<VqModel>&, const std::shared_ptr<VqModel>&) override { ++removals; }
    void attributeChanged(VqBaseAttribute*, int) override { ++changes; }
    int removals = 0;
    int changes = 0;
};

TEST_F(AnimationTest, FramesAreTheObjectChildrenInOrder)
{
    auto animation = VqModelController::createModel<VqModelAnimation>();
    EXPECT_FLOAT_EQ(animation->speed(), 1.0f);
    EXPECT_FLOAT_EQ(animation->duration(), 0.0f);
    EXPECT_TRUE(animation->loop());

    auto first = VqModelController::createModel<VqModelObject>();
    auto second = VqModelController::createModel<VqModelObject>();
    animation->addChild(first, true);
    // A sprite child sits between the two objects to show that frames skip it while keeping the
    // objects' relative order.
    animation->addChild(VqModelController::createModel<VqModelSprite>(), true);
    animation->addChild(second, true);
    ASSERT_EQ(animation->frames().size(), 2u) << "a sprite is no frame";
    EXPECT_EQ(animation->frame(0), first);
    EXPECT_EQ(animation->frame(1), second);
    // Indexes out of range on either side give nullptr rather than wrapping.
    EXPECT_EQ(animation->frame(2), nullptr);
    EXPECT_EQ(animation->frame(-1), nullptr);
}

TEST_F(AnimationTest, ClearingFramesTellsObserversOfEachRemovalAndKeepsOtherChildren)
{
    auto animation = VqModelController::createModel<VqModelAnimation>();
    auto sprite = VqModelController::createModel<VqModelSprite>();
    animation->addChild(VqModelController::createModel<VqModelObject>(), true);
    animation->addChild(sprite, true);
    animation->addChild(VqModelController::createModel<VqModelObject>(), true);
    ChangeCounter counter;
    // The counter is a local declared after the animation, so it is destroyed first. It is removed
    // at the end of the test so the animation holds no dangling observer.
    animation->addObserver(&counter);

    animation->clearFrames();
    EXPECT_TRUE(animation->frames().empty());
    EXPECT_EQ(counter.removals, 2);
    EXPECT_EQ(animation->children(), (std::vector<std::shared_ptr<VqModel>>{sprite}));
    animation->removeObserver(&counter);
}

TEST_F(AnimationTest, DurationAndLoopSettersNotifyOnlyOnChange)
{
    auto animation = VqModelController::createModel<VqModelAnimation>();
    ChangeCounter counter;
    animation->addObserver(&counter);
    // Both calls repeat the current defaults, so no change is reported.
    animation->setLoop(true);
    animation->setDuration(0.0f);
    EXPECT_EQ(counter.changes, 0);
    animation->setDuration(2.5f);
    animation->setLoop(false);
    EXPECT_EQ(counter.changes, 2);
    EXPECT_FLOAT_EQ(animation->duration(), 2.5f);
    EXPECT_FALSE(animation->loop());
    animation->removeObserver(&counter);
}

} // namespace
