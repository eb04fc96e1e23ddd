// The game field's frame on the headless director: one physics step a frame whatever the
// frame time, the time scale, flash and shake, the game speed, the death timer, and a
// step in which objects finish.
#include "FieldFrameSupport.h"

#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenScene.h"

#include "catalogue/screens/VqModelScreen.h"
#include "model/VqAttributePoint.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "sprites/CCSprite.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using field_frame_test::FieldFrameTest;
using field_frame_test::ScriptedObject;

// A dynamic body under the field's gravity: its speed counts the steps taken.
b2Body* fallingBody(b2World& world)
{
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&definition);
    b2CircleShape shape;
    shape.m_radius = 1.0f;
    body->CreateFixture(&shape, 1.0f);
    return body;
}

CCSprite* flashLayerOf(VqPScreenScene& field)
{
    CCSprite* flash = nullptr;
    for (unsigned i = 0; i < field.getChildrenCount(); ++i) {
        if (auto* sprite = dynamic_cast<CCSprite*>(field.getChildren()->objectAtIndex(i))) {
            flash = sprite;
        }
    }
    return flash;
}

class FieldFrame : public FieldFrameTest {
protected:
    // A running field with a live character, so nothing dies unasked.
    void start()
    {
        ASSERT_NE(startField(), nullptr);
        character = addCharacter(CCPoint(300.0f, 300.0f));
    }

    // The world's "Gravity" as a model file may hold it: files are not held to the
    // attribute's range.
    void setFileGravity(const CCPoint& gravity) const
    {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        auto* attribute = world->attributeOfClass<VqAttributePoint>("Gravity");
        attribute->setMinimum(CCPoint(-kInf, -kInf));
        attribute->setMaximum(CCPoint(kInf, kInf));
        attribute->setValue(gravity, true);
    }

    VqPObjectAssetCharacter* character = nullptr;
};

TEST_F(FieldFrame, LongFramesTakeOneStepEachScaledByTheTimeScale)
{
    start();
    b2Body* body = fallingBody(*field->physicsWorld());
    const float gravity = field->physicsWorld()->GetGravity().y;
    setFrameTime(0.1f);
    runFrames(10);
    EXPECT_NEAR(body->GetLinearVelocity().y, gravity * 10.0f / 60.0f, 1e-3f) << "one 1/60 s step per frame";

    VqPGameplaySettings::shared().setSimulationTimeScale(0.5f);
    runFrames(10);
    EXPECT_NEAR(body->GetLinearVelocity().y, gravity * (10.0f / 60.0f + 10.0f / 120.0f), 1e-3f);
}

bool finiteBody(const b2Body& body)
{
    return std::isfinite(body.GetPosition().x) && std::isfinite(body.GetPosition().y);
}

// A world "Gravity" that is no finite number (or is huge) never reaches Box2D, where it
// would turn every position into NaN.
TEST_F(FieldFrame, GravityThatIsNoFiniteNumberTakesTheDefault)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        CCPoint model;
        b2Vec2 world;
    } cases[] = {
        {{kNaN, -30.0f}, {0.0f, -30.0f}},
        {{kInf, -30.0f}, {0.0f, -30.0f}},
        {{5.0f, -kInf}, {5.0f, -50.0f}},
        {{0.0f, 3.0e38f}, {0.0f, 1.0e4f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model.x << ", " << c.model.y);
        CCDirector::sharedDirector()->purgeDirector();
        setFrameTime(1.0f / 60.0f);
        setFileGravity(c.model);
        start();
        const b2Vec2 gravity = field->physicsWorld()->GetGravity();
        EXPECT_EQ(gravity.x, c.world.x);
        EXPECT_EQ(gravity.y, c.world.y);
        const b2Body* body = fallingBody(*field->physicsWorld());
        runFrames(10);
        EXPECT_TRUE(finiteBody(*body));
    }
}

// "Time Warp" of the field or of a power-up: one that is no finite number keeps the scale
// in force, here 1.
TEST_F(FieldFrame, TimeScaleThatIsNoFiniteNumberStepsAsOne)
{
    start();
    b2Body* body = fallingBody(*field->physicsWorld());
    const float gravity = field->physicsWorld()->GetGravity().y;
    for (const float scale : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(scale);
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        VqPGameplaySettings::shared().setSimulationTimeScale(scale);
        runFrames(10);
        EXPECT_NEAR(body->GetLinearVelocity().y, gravity * 10.0f / 60.0f, 1e-3f);
        EXPECT_TRUE(finiteBody(*body));
    }
}

TEST_F(FieldFrame, FlashFadesOverItsLengthAndZeroEndsItAtOnce)
{
    start();
    CCSprite* flash = flashLayerOf(*field);
    ASSERT_NE(flash, nullptr);
    field->flash(0.5f);
    runFrames(1);
    EXPECT_EQ(flash->getOpacity(), 255);
    int previous = 255;
    for (int frame = 1; frame < 30; ++frame) {
        runFrames(1);
        ASSERT_LE(flash->getOpacity(), previous) << frame;
        previous = flash->getOpacity();
    }
    EXPECT_GT(previous, 0);
    runFrames(2);
    EXPECT_EQ(flash->getOpacity(), 0);

    field->flash(2.0f);
    runFrames(1);
    ASSERT_EQ(flash->getOpacity(), 255);
    field->flash(0.0f);
    EXPECT_EQ(flash->getOpacity(), 0);
}

TEST_F(FieldFrame, ShakeMovesTheSceneFadesOverItsLastSecondAndKeepsItsLastOffset)
{
    start();
    field->shake(2.0f);
    float largestFirstSecond = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        const CCPoint offset = field->getPosition();
        ASSERT_LE(std::max(std::fabs(offset.x), std::fabs(offset.y)), 70.0f) << frame;
        largestFirstSecond = std::max({largestFirstSecond, std::fabs(offset.x), std::fabs(offset.y)});
    }
    EXPECT_GT(largestFirstSecond, 10.0f);
    for (int frame = 60; frame < 120; ++frame) {
        runFrames(1);
        const float fade = 2.0f - frame / 60.0f;
        const CCPoint offset = field->getPosition();
        ASSERT_LE(std::max(std::fabs(offset.x), std::fabs(offset.y)), 70.0f * fade + 1e-3f) << frame;
    }
    runFrames(2);
    const CCPoint last = field->getPosition();
    runFrames(30);
    EXPECT_EQ(field->getPosition(), last) << "the last offset stays until the next shake";
    field->shake(0.0f);
    EXPECT_EQ(field->getPosition(), CCPoint(0.0f, 0.0f));
}

TEST_F(FieldFrame, GameSpeedRisesToItsMaximumAndFallsToZeroAfterTheLastDeath)
{
    start();
    VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    settings.setGameSpeedMin(3.0f);
    settings.setGameSpeedMax(10.0f);
    settings.setGameSpeedIncrease(0.1f);
    settings.setGameSpeed(3.0f);
    runAlong(*character, 10);
    EXPECT_NEAR(settings.gameSpeed(), 4.0f, 1e-4f);
    runAlong(*character, 70);
    EXPECT_EQ(settings.gameSpeed(), 10.0f);

    field->armDeathTimer(100.0f);
    character->setState(kVqStateDying);
    runFrames(1); // the frame that notices the death sets the slowdown for the next steps
    EXPECT_EQ(settings.gameSpeed(), 10.0f);
    runFrames(10);
    EXPECT_NEAR(settings.gameSpeed(), 9.0f, 1e-4f);
    runFrames(100);
    EXPECT_EQ(settings.gameSpeed(), 0.0f);
}

TEST_F(FieldFrame, DeathTimerEndsTheRunOnce)
{
    start();
    field->armDeathTimer(0.5f);
    character->setState(kVqStateDying);
    runFrames(28);
    EXPECT_FALSE(field->isGameOver());
    runFrames(3);
    EXPECT_TRUE(field->isGameOver());
    field->setGameOver(false);
    runFrames(60);
    EXPECT_FALSE(field->isGameOver()) << "the spent timer does not fire again";
}

// A delay that never runs out would leave the run going for ever.
TEST_F(FieldFrame, NegativeOrNaNGameOverDelayEndsTheRunAtOnce)
{
    start();
    for (const float delay : {-3.0f, std::numeric_limits<float>::quiet_NaN()}) {
        field->setGameOver(false); // a fresh run: the reset clears the world
        addCharacter(CCPoint(300.0f, 300.0f))->setState(kVqStateDying);
        field->armDeathTimer(delay);
        runFrames(2);
        EXPECT_TRUE(field->isGameOver()) << delay;
    }
}

// Objects held only by the world layer finish in one step; one of them takes the others
// out of the layer before the removal runs.
TEST_F(FieldFrame, StepWithTenFinishingObjectsFreesThemAfterwardsOnly)
{
    start();
    const int before = ScriptedObject::liveCount();
    bool finishNow = false;
    std::vector<ScriptedObject*> finishing;
    for (int i = 0; i < 9; ++i) {
        finishing.push_back(ScriptedObject::create([&finishNow](ScriptedObject& self) {
            if (finishNow) {
                self.setState(kVqStateFinished);
            }
        }));
    }
    finishing.push_back(ScriptedObject::create([&](ScriptedObject& self) {
        if (!finishNow) {
            return;
        }
        self.setState(kVqStateFinished);
        for (ScriptedObject* other : finishing) {
            if (other != &self) {
                other->removeFromParent();
            }
        }
    }));
    for (ScriptedObject* object : finishing) {
        object->setPosition(CCPoint(300.0f, 300.0f));
        field->worldLayer()->addChild(object);
    }
    runFrames(1); // the layer alone holds them now
    EXPECT_EQ(ScriptedObject::liveCount(), before + 10);
    finishNow = true;
    runFrames(1);
    EXPECT_EQ(ScriptedObject::liveCount(), before);
    EXPECT_EQ(field->worldLayer()->getChildrenCount(), 1u) << "only the character is left";
}

// Ending the game from inside the object pass swaps the scene only at the next frame, so
// the rest of the step still runs on a live field (run under ASan).
TEST_F(FieldFrame, EndGameFromAnObjectUpdateRunsEndAtTheNextFrame)
{
    addEndLink("Hud", "EndWorld");
    start();
    VqPScreenScene* running = field;
    bool ended = false;
    auto* ender = ScriptedObject::create([running, &ended](ScriptedObject&) {
        if (!ended) {
            ended = true;
            running->endGame();
        }
    });
    ender->setPosition(CCPoint(300.0f, 300.0f));
    field->worldLayer()->addChild(ender);
    for (int i = 0; i < 3; ++i) {
        field->worldLayer()->addChild(ScriptedObject::create());
    }
    runFrames(1);
    ASSERT_TRUE(ended);
    runFrames(1);
    auto* now = dynamic_cast<VqPScreenScene*>(CCDirector::sharedDirector()->getRunningScene()->getChildByTag(0));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->model()->key(), "EndWorld");
    runFrames(2);
}

} // namespace
