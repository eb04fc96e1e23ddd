// The slide: one fixture swapped in while held and back on release, a press that waits
// for a running move, and a release after something else replaced the fixture.
#include "ComponentOwnerSupport.h"

#include "ScreenTestSupport.h"

#include "catalogue/behaviour/VqModelComponentSlide.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributeString.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/base/VqPhysicsUserData.h"
#include "objects/components/VqComponentSlide.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace component_test;
using screen_test::setAttribute;

namespace {

constexpr float kAssetWidth = 40.0f;
constexpr float kSlideWidth = 20.0f;
constexpr float kJumpWidth = 60.0f;

// Three points on a line: no valid fixture.
std::shared_ptr<VqModelPolygon> collinearShape()
{
    auto shape = makeModel<VqModelPolygon>();
    for (unsigned i = 0; i < 3; ++i) {
        shape->setPoint(i, CCPoint(10.0f * i, 0), true);
    }
    return shape;
}

class ComponentSlideTest : public CleanRunTest {
protected:
    TestAsset* slidingOwner(std::shared_ptr<VqModelPolygon> shape = boxShape(kSlideWidth))
    {
        auto model = makeModel<VqModelComponentSlide>();
        setAttribute<VqAttributeStringList>(*model, "Event", std::string("kEventButton"));
        setAttribute<VqAttributeShape>(*model, "Collision Shape", shape);
        setAttribute<VqAttributeAnimation>(*model, "Animation", animationModel());
        return ownerOf(model, world);
    }
    // The body holds exactly one fixture of `width` points, carrying the owner.
    static void expectOneFixture(TestAsset* owner, float width)
    {
        ASSERT_EQ(fixtureCount(*owner->body()), 1);
        EXPECT_FLOAT_EQ(firstFixtureWidth(*owner->body()), width);
        EXPECT_EQ(physicsOwner(owner->body()->GetFixtureList()), owner);
    }

    b2World world{b2Vec2(0.0f, 0.0f)};
};

TEST_F(ComponentSlideTest, PressAndReleaseSwapExactlyOneFixture)
{
    TestAsset* owner = slidingOwner();
    auto* slide = componentOf<VqComponentSlide>(*owner);
    ASSERT_NE(slide, nullptr);
    fire(11);
    expectOneFixture(owner, kSlideWidth);
    EXPECT_TRUE(slide->isActive());
    EXPECT_FALSE(owner->isMovementEnabled());
    EXPECT_TRUE(owner->isVisible());
    slide->update(kFrameTime);
    EXPECT_TRUE(slide->animation()->isVisible());
    fire(12);
    expectOneFixture(owner, kAssetWidth);
    EXPECT_FALSE(slide->isActive());
    EXPECT_TRUE(owner->isMovementEnabled());
    EXPECT_FALSE(owner->isVisible()) << "the slide shows its owner only while sliding";
    slide->update(kFrameTime);
    EXPECT_FALSE(slide->animation()->isVisible());
}

TEST_F(ComponentSlideTest, PressDuringAMoveStartsInTheFirstUpdateAfterIt)
{
    TestAsset* owner = slidingOwner();
    auto* slide = componentOf<VqComponentSlide>(*owner);
    owner->setMovementEnabled(false);
    fire(11);
    slide->update(kFrameTime);
    EXPECT_FALSE(slide->isActive());
    expectOneFixture(owner, kAssetWidth);
    owner->setMovementEnabled(true);
    slide->update(kFrameTime);
    EXPECT_TRUE(slide->isActive());
    expectOneFixture(owner, kSlideWidth);
}

// While the slide is held, an override (a jump, a move, a death animation) may replace
// the body's first fixture, which is the slide's: the release must then leave the
// fixture alone, and the override's removal brings the asset's shape back.
TEST_F(ComponentSlideTest, ReleaseAfterAnOverrideReplacedTheFixtureLeavesItAlone)
{
    struct Case {
        std::string name;
        std::shared_ptr<VqModelPolygon> slideShape;
    };
    const std::vector<Case> cases = {
        {"slide shape", boxShape(kSlideWidth)},
        {"no slide shape", nullptr},
        {"invalid slide shape", collinearShape()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestAsset* owner = slidingOwner(c.slideShape);
        const auto jumpShape = boxShape(kJumpWidth);
        fire(11);
        if (c.name == "slide shape") {
            expectOneFixture(owner, kSlideWidth);
        } else {
            EXPECT_EQ(fixtureCount(*owner->body()), 0) << "bare while held";
        }
        owner->setAnimation(2, nullptr, jumpShape);
        fire(12);
        expectOneFixture(owner, kJumpWidth);
        owner->removeAnimation(2, nullptr, jumpShape);
        expectOneFixture(owner, kAssetWidth);
    }
}

// A slide without a usable shape leaves the body bare while held and gives the asset's
// fixture back on release.
TEST_F(ComponentSlideTest, SlideWithoutAUsableShapeRestoresTheAssetFixture)
{
    for (const auto& shape : {std::shared_ptr<VqModelPolygon>(), collinearShape()}) {
        TestAsset* owner = slidingOwner(shape);
        fire(11);
        componentOf<VqComponentSlide>(*owner)->update(kFrameTime);
        EXPECT_EQ(fixtureCount(*owner->body()), 0);
        fire(12);
        expectOneFixture(owner, kAssetWidth);
    }
}

// Dying ends the slide where it stands: the slide's fixture stays, and a later release
// changes nothing.
TEST_F(ComponentSlideTest, DyingEndsTheSlideWithoutRestoringTheFixture)
{
    TestAsset* owner = slidingOwner();
    auto* slide = componentOf<VqComponentSlide>(*owner);
    fire(11);
    owner->setState(kVqStateDying);
    EXPECT_FALSE(slide->isActive());
    EXPECT_FALSE(slide->isPressed());
    fire(12);
    fire(11);
    expectOneFixture(owner, kSlideWidth);
    EXPECT_FALSE(slide->isActive()) << "a dying owner refuses a new slide";
}

} // namespace
