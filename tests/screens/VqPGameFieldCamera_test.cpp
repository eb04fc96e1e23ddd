#include "screens/VqPGameFieldCamera.h"

#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObjectCodes.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqPInputController.h"

#include "CleanRun.h"
#include "FieldSettingsSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;

// The default window is 1136 by 640 points with no content offset, and the default
// object frame the whole window; no banner ever shows, so the frame reaches 40 points
// further down.
class CameraTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        camera = VqPGameFieldCamera::create();
        model = VqModelController::createModel<VqModelScreenScene>();
    }

    // Edge 0 top, 1 right, 2 bottom, 3 left; states 1 blocking, 2 deadly.
    void setEdge(int edge, int state)
    {
        setAttributeText(*model, "Object Frame State " + std::to_string(edge + 1), std::to_string(state));
    }

    void updateWithTarget(const CCPoint& target)
    {
        camera->setScreenModel(model);
        camera->setTargetPoint(target.x, target.y);
        camera->update(kFrameTime);
    }

    VqPGameFieldCamera* camera = nullptr;
    std::shared_ptr<VqModelScreenScene> model;
};

void expectPoint(const CCPoint& actual, const CCPoint& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

TEST_F(CameraTest, ANewCameraFollowsAtOnceAndHasNoFrame)
{
    EXPECT_EQ(camera->cameraSmooth(), 1.0f);
    EXPECT_EQ(camera->frameRect(), CCRect());
    EXPECT_EQ(camera->targetPoint(), CCPointZero);
    EXPECT_EQ(camera->scrollStep(), CCPointZero);
}

TEST_F(CameraTest, TheFrameIsTheModelsFractionsOfTheWindow)
{
    setAttributeText(*model, "Object Frame Rect", "{{0.25,0.5},{0.5,0.25}}");
    camera->setTargetPoint(5, 5);
    camera->setScreenModel(model);
    EXPECT_EQ(camera->frameRect(), CCRect(284, 320, 568, 160));
    EXPECT_EQ(camera->targetPoint(), CCPointZero) << "a new frame forgets the target";
}

TEST_F(CameraTest, AZeroOrNonFiniteTargetKeepsThePreviousOne)
{
    camera->setTargetPoint(3, 4);
    camera->setTargetPoint(0, 0);
    camera->setTargetPoint(std::numeric_limits<float>::quiet_NaN(), 1);
    camera->setTargetPoint(1, std::numeric_limits<float>::infinity());
    EXPECT_EQ(camera->targetPoint(), CCPoint(3, 4));
    camera->setTargetPoint(0, 7);
    EXPECT_EQ(camera->targetPoint(), CCPoint(0, 7));
}

TEST_F(CameraTest, UpdateScrollsAlongTheGameplayDirectionThenCatchesUpWithTheTarget)
{
    struct Case {
        const char* name;
        float angle;
        float speed;
        float smooth;
        bool alignBorders;
        CCPoint target;
        CCPoint position;
    };
    const std::vector<Case> cases = {
        {"inside: the speed alone", 0, 3, 1, false, {500, 300}, {-3, 0}},
        {"up the screen", 90, 3, 1, false, {500, 300}, {0, 3}},
        {"open right edge: follows", 0, 3, 1, false, {1200, 300}, {-64, 0}},
        {"half the overshoot", 0, 3, 0.5f, false, {1200, 300}, {-33.5f, 0}},
        {"open top edge: follows", 0, 0, 1, false, {500, 700}, {0, -60}},
        {"40 points below the frame is inside", 0, 0, 1, false, {500, -40}, {0, 0}},
        {"open bottom edge: follows", 0, 0, 1, false, {500, -50}, {0, 10}},
        {"aligned borders turn the overshoot", 90, 0, 1, true, {1200, 300}, {0, 64}},
        {"aligned borders at angle 0", 0, 0, 1, true, {1200, 300}, {-64, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VqPGameplaySettings::shared().setGameplayAngle(c.angle);
        VqPGameplaySettings::shared().setGameSpeed(c.speed);
        setAttributeText(*model, "Align Camera Borders", c.alignBorders ? "1" : "0");
        camera->setPosition(CCPointZero);
        camera->setCameraSmooth(c.smooth);
        updateWithTarget(c.target);
        expectPoint(camera->getPosition(), c.position);
        expectPoint(camera->scrollStep(), -c.position);
    }
}

TEST_F(CameraTest, ABlockingEdgePushesTheCharactersBackAndTheCameraStays)
{
    struct Case {
        const char* name;
        int edge;
        CCPoint target;
        CCPoint shift;
    };
    const std::vector<Case> cases = {
        {"bottom", 2, {500, -50}, {0, 10}},
        {"bottom, within the banner margin", 2, {500, -40}, {0, 0}},
        {"top", 0, {500, 650}, {0, -10}},
        {"right", 1, {1150, 300}, {-11, 0}},
        {"left", 3, {-20, 300}, {23, 0}},
    };
    VqPInputController* input = VqPInputController::sharedController();
    LeavingCharacter* character = LeavingCharacter::createIn(input);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model = VqModelController::createModel<VqModelScreenScene>();
        setEdge(c.edge, 1);
        character->setPosition(CCPointZero);
        camera->setPosition(CCPointZero);
        updateWithTarget(c.target);
        expectPoint(character->getPosition(), c.shift);
        expectPoint(camera->getPosition(), {-3, 0});
    }
}

// Two characters that leave the controller as they die: the kill reaches both.
TEST_F(CameraTest, ADeadlyEdgeKillsEveryCharacterAndNoOtherEdgeActs)
{
    VqPInputController* input = VqPInputController::sharedController();
    LeavingCharacter* first = LeavingCharacter::createIn(input);
    LeavingCharacter* second = LeavingCharacter::createIn(input);
    first->setPosition(CCPoint(7, 7));
    setEdge(2, 2);
    setEdge(1, 1);
    updateWithTarget({2000, -50});
    EXPECT_EQ(first->state(), kVqStateFinished);
    EXPECT_EQ(second->state(), kVqStateFinished);
    EXPECT_EQ(input->characters().count(), 0u);
    EXPECT_EQ(first->getPosition(), CCPoint(7, 7)) << "the blocking right edge did not act";
    expectPoint(camera->getPosition(), {-3, 0});
}

TEST_F(CameraTest, WithoutAModelTheCameraFollowsOnEverySide)
{
    VqPInputController* input = VqPInputController::sharedController();
    LeavingCharacter* character = LeavingCharacter::createIn(input);
    VqPGameplaySettings::shared().setGameSpeed(0);
    camera->setTargetPoint(100, 100);
    camera->update(kFrameTime);
    // The empty frame reaches from (0, -40) to (0, 0).
    expectPoint(camera->getPosition(), {-100, -100});
    EXPECT_EQ(character->state(), kVqStateIdle);
    EXPECT_EQ(character->getPosition(), CCPointZero);
}

TEST_F(CameraTest, PhysicsViewIsTheWidenedFrameInCameraSpaceInMetres)
{
    setAttributeText(*model, "Object Frame Rect", "{{0,0},{0.5,0.5}}");
    camera->setScreenModel(model);
    camera->setPosition(CCPoint(-100, 20));
    const b2AABB box = camera->physicsViewRect();
    EXPECT_FLOAT_EQ(box.lowerBound.x, 4.5f);
    EXPECT_FLOAT_EQ(box.lowerBound.y, -1.5f);
    EXPECT_FLOAT_EQ(box.upperBound.x, 4.5f + 29.4f);
    EXPECT_FLOAT_EQ(box.upperBound.y, -1.5f + 17.0f);
}

TEST_F(CameraTest, ClampToRect)
{
    const CCRect rect(10, 20, 100, 50);
    struct Case {
        CCPoint point, expected;
    };
    for (const Case& c : std::vector<Case>{{{50, 30}, {50, 30}},
                                           {{0, 0}, {10, 20}},
                                           {{500, 500}, {110, 70}},
                                           {{-5, 100}, {10, 70}}}) {
        EXPECT_EQ(VqPGameFieldCamera::clampToRect(c.point, rect), c.expected);
    }
    // An inverted rectangle gives its minimum.
    EXPECT_EQ(VqPGameFieldCamera::clampToRect({50, 30}, CCRect(10, 20, -5, -5)), CCPoint(10, 20));
}

} // namespace
