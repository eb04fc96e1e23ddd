// The joystick and the swipe control with touches handed straight to the director's
// touch dispatcher: the hit area, the vectors both joystick styles hand to the input
// controller, one swipe per stroke within half a second, and a control taken off the
// stage that stops claiming touches.
#include "CharacterFieldSupport.h"

#include "catalogue/gameobjects/VqModelObjectManipulator.h"
#include "catalogue/widgets/VqModelObjectControls.h"
#include "model/VqMakeModel.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/widgets/VqPObjectButtonJoystick.h"
#include "objects/widgets/VqPObjectSwipeControl.h"
#include "screens/VqPGameplaySettings.h"
#include "services/VqClock.h"
#include "services/VqPInputController.h"

#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"
#include "dispatch/CCTouch.h"
#include "dispatch/CCTouchDispatcher.h"
#include "nodes/CCScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Records the game actions fired to its subscriptions.
class ActionRecorder : public CCObject {
public:
    // Counts every action delivered to it. The swipe tests read count through fired and zero it
    // before each case.
    void onAction(CCObject*) { ++count; }
    int count = 0;
};

// A delegate behind every control: it sees the touches no control swallowed.
class Fallback : public CCTouchDelegate {
public:
    explicit Fallback(bool& reached) : m_reached(reached) {}
    bool ccTouchBegan(CCTouch*, CCEvent*) override
    {
        m_reached = true;
        // Returning false claims nothing. Reaching this at all means no control swallowed the
        // touch first.
        return false;
    }

private:
    bool& m_reached;
};

class TouchControlTest : public character_test::CharacterFieldTest {
protected:
    void SetUp() override
    {
        CharacterFieldTest::SetUp();
        character = makeCharacter();
        controller()->addCharacter(character);
        // The clock reads the fixture's ticks member, so a test moves time forward only by adding
        // to ticks.
        vqSetMonotonicTicks([this] { return ticks; });
        // Priority 100 and no swallowing put this delegate behind the controls, so it sees only
        // touches they pass on.
        dispatcher()->addTargetedDelegate(&fallback, 100, false);
    }

    void TearDown() override
    {
        dispatcher()->removeDelegate(&fallback);
        // An empty function takes the tick override away again before the base fixture tears down.
        vqSetMonotonicTicks({});
        CharacterFieldTest::TearDown();
    }

    static VqPInputController* controller() { return VqPInputController::sharedController(); }
    static CCTouchDispatcher* dispatcher() { return CCDirector::sharedDirector()->getTouchDispatcher(); }

    static std::shared_ptr<VqModelObjectManipulator> stick(const CCPoint& position, const CCPoint& scale)
    {
        auto model = makeModel<VqModelObjectManipulator>();
        model->setPosition(position);
        model->setScale(scale);
        return model;
    }

    // Begins a touch at a GL point; true when a control claimed it.
    bool beginAtGl(float x, float y)
    {
        // Controls are positioned in GL points, while touches arrive in view coordinates with y
        // pointing down, hence the conversion.
        const CCPoint view = CCDirector::sharedDirector()->convertToUI(CCPoint(x, y));
        return beginAtView(view.x, view.y);
    }

    bool beginAtView(float x, float y)
    {
        // Twice, so that the previous place is this one too.
        finger.setTouchInfo(0, x, y);
        finger.setTouchInfo(0, x, y);
        // Cleared before every touch, so the flag reports only this touch.
        reachedFallback = false;
        dispatcher()->touchesBegan({&finger}, nullptr);
        return !reachedFallback;
    }

    void moveToView(float x, float y)
    {
        finger.setTouchInfo(0, x, y);
        dispatcher()->touchesMoved({&finger}, nullptr);
    }

    void end() { dispatcher()->touchesEnded({&finger}, nullptr); }

    VqPObjectAssetCharacter* character = nullptr;
    CCTouch finger;
    std::int64_t ticks = 1;
    bool reachedFallback = false;
    // Bound to this fixture's reachedFallback, the flag that beginAtView clears and then reads.
    Fallback fallback{reachedFallback};
};

class JoystickTest : public TouchControlTest {
protected:
    // A joystick held by the test alone, so that releasing it ends it.
    static VqPObjectButtonJoystick* held(std::shared_ptr<VqModelObjectManipulator> model)
    {
        VqPObjectButtonJoystick* joystick = VqPObjectButtonJoystick::create(std::move(model));
        joystick->retain();
        // Draining the autorelease pool leaves the test's retain as the only reference, so release
        // in the test destroys the joystick.
        CCPoolManager::sharedPoolManager()->finalize();
        return joystick;
    }

    bool claimsGl(float x, float y)
    {
        const bool claimed = beginAtGl(x, y);
        end();
        return claimed;
    }
};

TEST_F(JoystickTest, ClaimsTouchesInsideAHundredPointSquareTimesItsScale)
{
    const struct {
        CCPoint scale;
        float x;
        bool claimed;
    } cases[] = {
        {{1.0f, 1.0f}, 249.0f, true},
        {{1.0f, 1.0f}, 251.0f, false},
        {{2.0f, 1.0f}, 299.0f, true},
        {{2.0f, 1.0f}, 301.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        VqPObjectButtonJoystick* joystick = held(stick({200.0f, 150.0f}, c.scale));
        EXPECT_EQ(claimsGl(c.x, 150.0f), c.claimed);
        joystick->release();
    }
}

TEST_F(JoystickTest, RelativeStyleHandsTheTurnedDragSinceTheTouchBegan)
{
    const struct {
        float rotation;
        CCPoint to;
        CCPoint direction;
    } cases[] = {
        {0.0f, {110.0f, 80.0f}, {0.2f, 0.4f}},
        {90.0f, {110.0f, 100.0f}, {0.0f, 0.2f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        auto model = stick(CCDirector::sharedDirector()->convertToGL(CCPoint(100.0f, 100.0f)), {1.0f, 1.0f});
        screen_test::setAttribute<VqAttributeFloat>(*model, "Sensitivity", 2.0f);
        screen_test::setAttribute<VqAttributeFloat>(*model, "Rotation", c.rotation);
        VqPObjectButtonJoystick* joystick = held(model);
        beginAtView(100.0f, 100.0f);
        moveToView(c.to.x, c.to.y);
        EXPECT_NEAR(character->moveDirection().x, c.direction.x, 1e-5f);
        EXPECT_NEAR(character->moveDirection().y, c.direction.y, 1e-5f);
        // Ending the touch hands a zero direction, so the character stops.
        end();
        EXPECT_EQ(character->moveDirection().x, 0.0f);
        EXPECT_EQ(character->moveDirection().y, 0.0f);
        joystick->release();
    }
}

TEST_F(JoystickTest, AbsoluteStyleHandsOnlyEachStepAndEndsWithNoDirection)
{
    auto model = stick(CCDirector::sharedDirector()->convertToGL(CCPoint(100.0f, 100.0f)), {1.0f, 1.0f});
    screen_test::setAttribute<VqAttributeStringList>(*model, "Control Style", std::string("kControlStyleAbsolute"));
    screen_test::setAttribute<VqAttributeFloat>(*model, "Sensitivity", 1.0f);
    VqPObjectButtonJoystick* joystick = held(model);
    EXPECT_TRUE(joystick->isAbsolute());
    // Move speeds of 3 for x and 5 for y multiply the summed steps. The steps add up to (2, 1)
    // after the 0.1 factor, which gives (6, 5).
    VqPGameplaySettings::shared().setMoveSpeed(3.0f, 5.0f);
    beginAtView(100.0f, 100.0f);
    moveToView(110.0f, 100.0f);
    moveToView(120.0f, 90.0f);
    // Steps (10, 0) then (10, 10) with y up, each × 0.1 and added up by the character.
    EXPECT_NEAR(character->moveDirection().x, 2.0f * 3.0f, 1e-4f);
    EXPECT_NEAR(character->moveDirection().y, 1.0f * 5.0f, 1e-4f);
    end();
    EXPECT_EQ(character->moveDirection().x, 0.0f);
    joystick->release();
}

TEST_F(JoystickTest, AJoystickTakenOffTheStageNoLongerClaimsTouches)
{
    CCScene* scene = CCScene::create();
    CCDirector::sharedDirector()->runWithScene(scene);
    CCDirector::sharedDirector()->mainLoop();
    VqPObjectButtonJoystick* joystick = VqPObjectButtonJoystick::create(stick({200.0f, 150.0f}, {1.0f, 1.0f}));
    scene->addChild(joystick);
    // Added to a running scene, the joystick claims touches at its centre.
    EXPECT_TRUE(claimsGl(200.0f, 150.0f));
    joystick->removeFromParentAndCleanup(true);
    // Cleaning up on removal also removes its touch delegate, so the same touch now falls through
    // to the fallback.
    EXPECT_FALSE(claimsGl(200.0f, 150.0f));
}

class SwipeTest : public TouchControlTest {
protected:
    void SetUp() override
    {
        TouchControlTest::SetUp();
        auto model = makeModel<VqModelObjectSwipeControl>();
        model->setPosition(CCDirector::sharedDirector()->convertToGL(CCPoint(100.0f, 100.0f)));
        // The swipe control is scaled by 4 around view point (100, 100), which every stroke below
        // starts from.
        model->setScale(CCPoint(4.0f, 4.0f));
        swipe = VqPObjectSwipeControl::create(model);
        swipe->retain();
        // Actions 13 to 16 fill recorders 0 to 3. The cases show them as left, right, up and down
        // in that order.
        for (int action = 13; action <= 16; ++action) {
            controller()->subscribeAction(action, &recorders[action - 13],
                                          callfuncO_selector(ActionRecorder::onAction), 0);
        }
    }

    void TearDown() override
    {
        for (auto& recorder : recorders) {
            controller()->unsubscribeAction(&recorder);
        }
        swipe->release();
        TouchControlTest::TearDown();
    }

    std::vector<int> fired() const
    {
        std::vector<int> counts;
        for (const auto& recorder : recorders) {
            counts.push_back(recorder.count);
        }
        return counts;
    }

    VqPObjectSwipeControl* swipe = nullptr;
    ActionRecorder recorders[4];
};

TEST_F(SwipeTest, OneQuickStrokeFiresOneSwipeHorizontalTestsFirst)
{
    const struct {
        const char* name;
        std::vector<CCPoint> path;
        std::int64_t stepTicks;
        std::vector<int> fired; // counts of 13, 14, 15, 16
    } cases[] = {
        {"31 right, then back left", {{131.0f, 100.0f}, {60.0f, 100.0f}}, 1'000'000, {0, 1, 0, 0}},
        {"crossing 30 points after 0.6 s", {{110.0f, 100.0f}, {140.0f, 100.0f}}, 6'000'000, {0, 0, 0, 0}},
        {"diagonal (+40, -40)", {{140.0f, 60.0f}}, 1'000'000, {0, 1, 0, 0}},
        {"up", {{100.0f, 65.0f}}, 1'000'000, {0, 0, 1, 0}},
        {"down", {{100.0f, 135.0f}}, 1'000'000, {0, 0, 0, 1}},
        {"left", {{65.0f, 100.0f}}, 1'000'000, {1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& recorder : recorders) {
            recorder.count = 0;
        }
        ASSERT_TRUE(beginAtView(100.0f, 100.0f));
        for (const CCPoint& point : c.path) {
            ticks += c.stepTicks;
            moveToView(point.x, point.y);
        }
        // Ending the touch fires nothing of its own; every count is taken from the moves.
        end();
        EXPECT_EQ(fired(), c.fired);
    }
}

TEST_F(SwipeTest, AStrokeBeginningAtViewZeroNeverSwipes)
{
    auto model = makeModel<VqModelObjectSwipeControl>();
    model->setPosition(CCDirector::sharedDirector()->convertToGL(CCPoint(0.0f, 100.0f)));
    // setModel moves the existing control, so it covers the new start point at view x 0.
    swipe->setModel(model);
    beginAtView(0.0f, 100.0f);
    // A 50 point drag to the right within one tick step still fires no action.
    moveToView(50.0f, 100.0f);
    end();
    EXPECT_EQ(fired(), (std::vector<int>{0, 0, 0, 0}));
}

} // namespace
