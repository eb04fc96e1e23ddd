/*
 * Tests the field camera. It builds its frame from the screen model's fractions of the window and
 * follows a target that leaves that frame. It also scrolls by the game speed along the gameplay
 * angle, clamps its smoothing and the frame's values, and lets blocking or deadly frame edges act
 * on characters. Each test gets a new camera and model; setScreenModel reads the model,
 * setTargetPoint names what to follow and update moves the camera by one frame. Angle and speed go
 * through the shared VqPGameplaySettings.
 */
#include "screens/VqPGameFieldCamera.h"

#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqAttributeString.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObjectCodes.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqPInputController.h"

#include "CleanRun.h"
#include "FieldSettingsSupport.h"
#include "ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// One 60 Hz frame, as passed to update.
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
        // The attributes are numbered 1 to 4, so the edge index is shifted by one and the state is
        // written as text.
        setAttributeText(*model, "Object Frame State " + std::to_string(edge + 1), std::to_string(state));
    }

    void updateWithTarget(const CCPoint& target)
    {
        // The model goes first because taking a model clears the target; setting the target
        // afterwards keeps it.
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
    // A smoothing of 1 closes the whole gap in a single frame.
    EXPECT_EQ(camera->cameraSmooth(), 1.0f);
    EXPECT_EQ(camera->frameRect(), CCRect());
    EXPECT_EQ(camera->targetPoint(), CCPointZero);
    EXPECT_EQ(camera->scrollStep(), CCPointZero);
}

TEST_F(CameraTest, TheFrameIsTheModelsFractionsOfTheWindow)
{
    // On the 1136 × 640 window: x = 0.25 × 1136 = 284, y = 0.5 × 640 = 320, width 568, height 160.
    setAttributeText(*model, "Object Frame Rect", "{{0.25,0.5},{0.5,0.25}}");
    camera->setTargetPoint(5, 5);
    camera->setScreenModel(model);
    EXPECT_EQ(camera->frameRect(), CCRect(284, 320, 568, 160));
    EXPECT_EQ(camera->targetPoint(), CCPointZero) << "a new frame forgets the target";
}

TEST_F(CameraTest, AZeroOrNonFiniteTargetKeepsThePreviousOne)
{
    // (0, 0) counts as no target, as does any NaN or infinite component; a point with only one
    // zero component is accepted.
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
    // The scroll is applied first and the catch-up second. For "half the overshoot", the target is
    // 64 past x = 1136; the 3-point scroll covers 3 of that, and half of the remaining 61 is 30.5,
    // so the camera ends at −3 − 30.5 = −33.5. With a smoothing of 1 it ends at −3 − 61 = −64. At
    // 90° with aligned borders, the rightward overshoot turns into +64 in y.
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
        // The scroll step is the negative of the frame's movement.
        expectPoint(camera->scrollStep(), -c.position);
    }
}

// Smoothing past 1 swings the camera past its target, from 2 further each frame, and
// below 0 it runs away: the camera would reach NaN within seconds.
TEST_F(CameraTest, SmoothingIsHeldToSharesAtWhichTheCameraSettles)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float wanted;
        float used;
    };
    // The attribute itself holds an infinity at the float's edge.
    const std::vector<Case> cases = {{0.35f, 0.35f}, {0.0f, 0.0f},  {1.0f, 1.0f}, {1.5f, 1.0f},
                                     {2.5f, 1.0f},   {1e30f, 1.0f}, {kInf, 1.0f}, {-1.0f, 0.0f},
                                     {-kInf, 0.0f},  {kNaN, 0.2f}};
    // A game speed of 0 leaves only the catch-up moving the camera.
    VqPGameplaySettings::shared().setGameSpeed(0);
    camera->setScreenModel(model);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        screen_test::setAttribute<VqAttributeFloat>(*model, "Camera Smooth", c.wanted);
        camera->setPosition(CCPointZero);
        camera->takeModelCameraSmooth();
        EXPECT_EQ(camera->cameraSmooth(), c.used);
        // Any smoothing in (0, 1] settles on the full −64 within 600 frames, while 0 never moves.
        for (int frame = 0; frame < 600; ++frame) {
            camera->setTargetPoint(1200, 300);
            camera->update(kFrameTime);
        }
        // 64 points beyond the right edge, made up in full or not at all.
        expectPoint(camera->getPosition(), {c.used > 0.0f ? -64.0f : 0.0f, 0.0f});
    }
}

// A frame far off the screen, or one that is no number, would overflow the frame's sums
// and put the camera at infinity or NaN.
TEST_F(CameraTest, AFrameIsHeldToAHundredWindowsAndTakesTheWholeWindowWhereItIsNoNumber)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        CCRect fractions;
        CCRect frame;
    };
    // Fractions are held to ±100 windows: −100 × 1136 = −113600 and −100 × 640 = −64000. Each NaN
    // or infinite component takes the whole window's value instead (x 0, width 1136, height 640),
    // while the finite y of 0.5 still gives 320.
    const std::vector<Case> cases = {
        {{-1e30f, -1e30f, -1e30f, -1e30f}, {-113600, -64000, -113600, -64000}},
        {{1e38f, 0.5f, 1e38f, 0.25f}, {113600, 320, 113600, 160}},
        {{kNaN, 0.5f, kInf, -kInf}, {0, 320, 1136, 640}},
    };
    VqPGameplaySettings::shared().setGameSpeed(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fractions.origin.x);
        screen_test::setAttribute<VqAttributeRect>(*model, "Object Frame Rect", c.fractions);
        camera->setPosition(CCPointZero);
        updateWithTarget({500, 300});
        EXPECT_EQ(camera->frameRect(), c.frame);
        EXPECT_TRUE(std::isfinite(camera->getPosition().x) && std::isfinite(camera->getPosition().y));
    }
}

// A game maker learns which value of which world to mend, once however often it is read.
TEST_F(CameraTest, AReplacedValueIsLoggedOnceWithItsAttributeAndWorld)
{
    screen_test::setAttribute<VqAttributeString>(*model, "Name", "Camera Log World");
    screen_test::setAttribute<VqAttributeFloat>(*model, "Camera Smooth", 2.5f);
    // x is NaN and the height is 1e30; the log shows them replaced by 0 and by the 100-window
    // limit.
    screen_test::setAttribute<VqAttributeRect>(*model, "Object Frame Rect",
                                               CCRect(std::numeric_limits<float>::quiet_NaN(), 0, 1, 1e30f));
    testing::internal::CaptureStderr();
    // Two full reads; each line must appear once, with no second match after the first.
    for (int reset = 0; reset < 2; ++reset) {
        camera->setScreenModel(model);
        camera->takeModelCameraSmooth();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* line : {"\"Camera Smooth\" of 'Camera Log World' is 2.5; 1 is used\n",
                             "\"Object Frame Rect\" of 'Camera Log World' is {(nan, 0), (1, 1e+30)}; "
                             "{(0, 0), (1, 100)} is used\n"}) {
        const std::size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << line << log;
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "logged again:\n" << log;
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
    // The camera scrolls 3 points left and the character makes up the rest. For example, a target
    // 20 points left of the frame is pushed 20 + 3 = 23 points back. Bottom targets count from y =
    // −40, so −50 is 10 out and −40 is still inside.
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
        // A fresh model for each case, so only this case's edge blocks.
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
    // The bottom edge is deadly and the right edge blocking; the target at (2000, −50) is past
    // both.
    setEdge(2, 2);
    setEdge(1, 1);
    updateWithTarget({2000, -50});
    EXPECT_EQ(first->state(), kVqStateFinished);
    EXPECT_EQ(second->state(), kVqStateFinished);
    EXPECT_EQ(input->characters().count(), 0u);
    // The first character keeps its position, so the blocking right edge did not push it.
    EXPECT_EQ(first->getPosition(), CCPoint(7, 7)) << "the blocking right edge did not act";
    expectPoint(camera->getPosition(), {-3, 0});
}

TEST_F(CameraTest, WithoutAModelTheCameraFollowsOnEverySide)
{
    VqPInputController* input = VqPInputController::sharedController();
    LeavingCharacter* character = LeavingCharacter::createIn(input);
    // No model is set, so the frame is the empty one described below.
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
    // The frame is (0, 0, 568, 320) in points; minus the camera position that is (100, −20), or
    // (5, −1) m at 20 points per metre. Widening by 0.5 m on each side gives a lower bound of
    // (4.5, −1.5) and a size of (28.4 + 1, 16 + 1) m.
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
    // Points outside are clamped to the nearest edge; (500, 500) becomes the far corner (110, 70).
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
