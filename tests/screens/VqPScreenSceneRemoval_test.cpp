// The game field's deletion test and teleport queue: the deletion box at the gameplay
// angles 0 and 90 with its thresholds switched off, the objects exempt from it, objects
// of no size; teleports carried out at their exit, exits that left the field, exits
// scaled to nothing, and objects that make nothing again.
#include "FieldCreationTestSupport.h"

#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqVisibleOrigin.h"

#include "director/CCDirector.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

using field_test::FieldTest;
using field_test::TestObject;

// Back threshold: the cases below put the box's left and right edges kBack beyond the window's
// sides.
constexpr float kBack = 300.0f;
// Sides threshold: the box's bottom and top edges lie kSides beyond the window's bottom and top.
constexpr float kSides = 550.0f;
// Clear of an edge by more than half an object (50) plus rounding.
constexpr float kOut = 60.0f;
// Less than half an object, so a 100-wide object centred 40 past an edge still overlaps the box by
// 10 and is kept.
constexpr float kIn = 40.0f;

class DeletionTest : public FieldTest {
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        // The settings are one shared instance, so every test starts again from angle 0 and these
        // two thresholds rather than what an earlier test left.
        VqPGameplaySettings& settings = VqPGameplaySettings::shared();
        settings.setGameplayAngle(0.0f);
        settings.setBackDeletionThreshold(kBack);
        settings.setSidesDeletionThreshold(kSides);
    }
    // Where `screenPoint` of the window shows, in the world layer's space.
    CCPoint worldPoint(float screenX, float screenY) const
    {
        // With the layer at (-700, 30) and a zero visible origin, the screen point (-360, y)
        // becomes (340, y - 30) in the layer.
        return CCPoint(screenX, screenY) - field->worldLayer()->getPosition() - visibleOrigin();
    }
    // Whether a 100 by 100 object of `flags` and `state` there is finished by the test.
    bool finishes(const CCPoint& at, int flags = kVqTypeUnit, int state = kVqStateIdle) const
    {
        TestObject* object = TestObject::create(flags);
        object->setPosition(at);
        object->setState(state);
        // The object is never added to the layer: the test runs on it directly and the outcome is
        // read back from its state.
        field->deletionTest(object);
        return object->state() == kVqStateFinished;
    }
};

TEST_F(DeletionTest, FinishesObjectsWhollyBeyondTheBackAndSideEdgesNeverTheFront)
{
    VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    // An off-centre layer shows that the box follows the window, not the layer's own coordinates.
    field->worldLayer()->setPosition(CCPoint(-700.0f, 30.0f));
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const float midX = window.width / 2;
    const float midY = window.height / 2;
    // Edges of the box in screen space at angle 0.
    const float left = -kBack;
    const float right = window.width + kBack;
    const float bottom = -kSides;
    const float top = window.height + kSides;
    struct Case {
        const char* name;
        float angle;
        CCPoint screen;
        bool finished;
    };
    // At angle 0 the front is to the right, so an object ahead stays; at 90 the object below stays
    // while left, above and right are finished, using the same screen points as at 0.
    const Case cases[] = {
        {"left, 0", 0.0f, {left - kOut, midY}, true},
        {"just inside the left, 0", 0.0f, {left - kIn, midY}, false},
        {"below, 0", 0.0f, {midX, bottom - kOut}, true},
        {"above, 0", 0.0f, {midX, top + kOut}, true},
        {"ahead, 0", 0.0f, {right + kOut, midY}, false},
        {"in view, 0", 0.0f, {midX, midY}, false},
        {"left, 90", 90.0f, {left - kOut, midY}, true},
        {"above, 90", 90.0f, {midX, top + kOut}, true},
        {"right, 90", 90.0f, {right + kOut, midY}, true},
        {"below, 90", 90.0f, {midX, bottom - kOut}, false},
        {"just inside the right, 90", 90.0f, {right - kIn, midY}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the angle changes between cases; the edges computed above are reused for both
        // angles.
        settings.setGameplayAngle(c.angle);
        EXPECT_EQ(finishes(worldPoint(c.screen.x, c.screen.y)), c.finished);
    }
}

TEST_F(DeletionTest, AThresholdOfMinusOneTurnsItsEdgesOff)
{
    VqPGameplaySettings& settings = VqPGameplaySettings::shared();
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // 5000 beyond the window lies past either edge whatever its threshold.
    const CCPoint farLeft = worldPoint(-5000.0f, window.height / 2);
    const CCPoint farBelow = worldPoint(window.width / 2, -5000.0f);
    struct Case {
        float back;
        float sides;
        bool leftFinished;
        bool belowFinished;
    };
    // Each -1 keeps only the object beyond its own edges: back off spares the far-left object,
    // sides off the far-below one, both off spares both.
    for (const Case& c : {Case{-1.0f, kSides, false, true}, Case{kBack, -1.0f, true, false},
                          Case{-1.0f, -1.0f, false, false}}) {
        // Two traces, so a failure names both thresholds of its case.
        SCOPED_TRACE(c.back);
        SCOPED_TRACE(c.sides);
        settings.setBackDeletionThreshold(c.back);
        settings.setSidesDeletionThreshold(c.sides);
        EXPECT_EQ(finishes(farLeft), c.leftFinished);
        EXPECT_EQ(finishes(farBelow), c.belowFinished);
    }
}

TEST_F(DeletionTest, ExemptObjectsStayWhereverTheyAre)
{
    // Far below the window, past the bottom edge at angle 0.
    const CCPoint below = worldPoint(0.0f, -5000.0f);
    struct Case {
        int flags;
        int state;
        bool finished;
    };
    // Idle characters, background layers, text labels and groups stay, and so does a moving
    // power-up; dying ones are finished, and a character that also carries the unit flag is
    // finished too.
    const Case cases[] = {
        {kVqTypeCharacter, kVqStateIdle, false},     {kVqTypeCharacter, kVqStateDying, true},
        {kVqTypeBackgroundLayer, kVqStateIdle, false}, {kVqTypeTextLabel, kVqStateIdle, false},
        {kVqTypeGroup, kVqStateIdle, false},          {kVqTypePowerup, kVqStateMoving, false},
        {kVqTypePowerup, kVqStateDying, true},        {kVqTypeCharacter | kVqTypeUnit, kVqStateIdle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SCOPED_TRACE(c.state);
        EXPECT_EQ(finishes(below, c.flags, c.state), c.finished);
    }

    // A unit alone would be finished down here; its moving power-up child keeps it.
    TestObject* carrier = TestObject::create(kVqTypeUnit);
    carrier->setPosition(below);
    TestObject* powerup = TestObject::create(kVqTypePowerup);
    powerup->setState(kVqStateMoving);
    carrier->addChild(powerup);
    field->deletionTest(carrier);
    EXPECT_EQ(carrier->state(), kVqStateIdle) << "it carries an uncollected power-up";
}

TEST_F(DeletionTest, AnObjectOfNoSizeFarBehindIsFinished)
{
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // A zero size gives the object no extent, yet 2000 left of the window lies well past the back
    // edge at -300 and still finishes it.
    TestObject* point = TestObject::create(kVqTypeUnit, CCSize(0.0f, 0.0f));
    point->setPosition(worldPoint(-2000.0f, window.height / 2));
    field->deletionTest(point);
    EXPECT_EQ(point->state(), kVqStateFinished);
}

class TeleportTest : public FieldTest {
protected:
    // An exit teleport on the world layer.
    TestObject* exitAt(const CCPoint& position)
    {
        // Added to the layer so that a test can later take it away and leave a queued teleport
        // with an exit gone from the field.
        TestObject* exit = TestObject::create(kVqTypeTeleport);
        exit->setPosition(position);
        field->worldLayer()->addChild(exit);
        return exit;
    }
    // An object of a registered plain placement, queued to go to `exit` as a teleport that
    // deletes what enters it queues it.
    VqPObject* teleported(const std::shared_ptr<VqModelObject>& model, VqPObject* exit)
    {
        // The model is registered with the controller before the object is created from it, as a
        // loaded game's models are.
        VqModelController::sharedInstance()->addModel(model);
        VqPObject* object = field->createObject(model, 0, CCPoint(0.0f, 0.0f), false);
        EXPECT_NE(object, nullptr);
        // Queuing only records the object and its exit; nothing happens until processTeleportQueue
        // runs.
        field->queueTeleport(object, exit, true);
        return object;
    }
    // The copy of `model` at the exit, once the finished `original` has left the layer,
    // as the field's next update takes it.
    VqPObject* copyAfter(VqPObject* original, const VqModel& model)
    {
        EXPECT_EQ(original->state(), kVqStateFinished) << "its copy stands at the exit";
        // The finished original shares the model's tag, so it is taken off first for the lookup to
        // find the copy.
        original->removeFromParent();
        return worldObjectTagged(model);
    }
};

TEST_F(TeleportTest, TheObjectIsMadeAgainAtTheExitWithItsTagAndLinkedLabel)
{
    auto model = plainModel(CCPoint(20.0f, 10.0f));
    auto label = makeModel<VqModelObjectLabel>();
    auto link = linker(model, label);
    // The label and the link joining it to the model are both registered, so the copy can bring
    // its label with it.
    VqModelController::sharedInstance()->addModel(label);
    VqModelController::sharedInstance()->addModel(link);
    TestObject* exit = exitAt(CCPoint(500.0f, 300.0f));
    // The copy takes the exit's rotation, checked below to within 1e-3.
    exit->setRotation(30.0f);
    VqPObject* original = teleported(model, exit);
    field->processTeleportQueue();

    VqPObject* made = copyAfter(original, *model);
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->getRotation(), 30.0f, 1e-3);
    // Both positions are compared in world space, so the check holds whatever parent the copy has.
    const CCPoint atExit = exit->convertToWorldSpace(CCPoint(0.0f, 0.0f));
    const CCPoint madeAt = made->convertToWorldSpace(CCPoint(0.0f, 0.0f));
    EXPECT_NEAR(madeAt.x, atExit.x, 1e-3);
    EXPECT_NEAR(madeAt.y, atExit.y, 1e-3);
    EXPECT_EQ(textChildren(*made).size(), 1u) << "the linked label is made again and fixed onto it";
    EXPECT_TRUE(made->isMovementEnabled());
}

TEST_F(TeleportTest, AnExitThatLeftTheFieldTakesNobody)
{
    TestObject* exit = exitAt(CCPoint(-3000.0f, 0.0f));
    VqPObject* object = teleported(plainModel(), exit);
    // Removed and the pool drained before the queue runs, so the exit has left the field by the
    // time the teleport is carried out.
    exit->removeFromParent();
    drainPool();
    const std::size_t before = worldObjects().size();
    field->processTeleportQueue();
    EXPECT_EQ(worldObjects().size(), before);
    // A failed teleport leaves the original in place rather than deleting it.
    EXPECT_FALSE(object->isGone()) << "with no copy made, the object stays";
}

TEST_F(TeleportTest, AnExitScaledToNothingStillGivesAFiniteAngle)
{
    TestObject* exit = exitAt(CCPoint(100.0f, 100.0f));
    // A zero horizontal scale leaves the exit's transform with no width; the rotation and scale
    // taken from it must still be finite.
    exit->setScaleX(0.0f);
    exit->setScaleY(1.0f);
    auto model = plainModel();
    VqPObject* original = teleported(model, exit);
    field->processTeleportQueue();
    VqPObject* made = copyAfter(original, *model);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(std::isfinite(made->getRotation()));
    EXPECT_TRUE(std::isfinite(made->getScaleX()));
}

// The joined layout is measured from where the teleported object was placed: one whose
// "Position" is no number stood at the origin, and its partner is made beside the copy.
TEST_F(TeleportTest, APartnerOfAnObjectPlacedAtNoNumberIsRebuiltBesideTheCopy)
{
    // A NaN position counts as the origin when the joined layout is measured.
    auto model = plainModel(CCPoint(std::nanf(""), std::nanf("")));
    auto partner = plainModel(CCPoint(50.0f, 0.0f));
    VqModelController::sharedInstance()->addModel(partner);
    VqModelController::sharedInstance()->addModel(linker(model, partner));
    VqPObject* original = teleported(model, exitAt(CCPoint(500.0f, 300.0f)));
    field->processTeleportQueue();
    ASSERT_NE(copyAfter(original, *model), nullptr);
    VqPObject* rebuilt = worldObjectTagged(*partner);
    ASSERT_NE(rebuilt, nullptr);
    // The partner stood 50 to the right of the origin, so beside a copy at (500, 300) it is
    // rebuilt at (550, 300), with a physics body.
    EXPECT_EQ(rebuilt->getPosition(), CCPoint(550.0f, 300.0f));
    EXPECT_NE(rebuilt->body(), nullptr);
}

TEST_F(TeleportTest, AnObjectWhoseModelMakesNothingRebuildsNothing)
{
    auto label = makeModel<VqModelObjectLabel>();
    auto partner = plainModel();
    VqModelController::sharedInstance()->addModel(label);
    VqModelController::sharedInstance()->addModel(partner);
    VqModelController::sharedInstance()->addModel(linker(partner, label));
    // The object carries the label model and its id as tag, so the teleport tries to remake a
    // label, which makes nothing.
    TestObject* object = TestObject::create(kVqTypeUnit, CCSize(100.0f, 100.0f), label);
    object->setTag(static_cast<int>(label->id()));
    field->queueTeleport(object, exitAt(CCPoint(0.0f, 0.0f)), true);
    const std::size_t before = worldObjects().size();
    field->processTeleportQueue();
    // No copy and no partner: the layer holds as many objects as before.
    EXPECT_EQ(worldObjects().size(), before);
}

} // namespace
