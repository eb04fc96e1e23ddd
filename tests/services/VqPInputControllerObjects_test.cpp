/*
 * Exercises the shared input controller's character list, its action objects and its static
 * key-to-button registry, using test characters, spawner units and buttons. Characters added with
 * addCharacter are placed, shifted, averaged, bounded and steered through the controller. A
 * character whose state reaches dying leaves the list, sometimes while the controller is looping
 * over that same list. Action objects are bound to an action and spawn while it is held. Buttons
 * are registered per key and fire only for the screen they sit on. A release fires only buttons
 * that were registered when it began and are still registered when reached.
 */
#include "services/VqPInputController.h"

#include "InputControllerTestSupport.h"

#include "objects/base/VqPObjectAsset.h"
#include "objects/widgets/VqPObjectButton.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqModelController.h"

#include "nodes/CCNode.h"

#include "CleanRun.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <functional>

using namespace input_test;

namespace {

class InputObjectsTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        controller = VqPInputController::sharedController();
    }

    // A character that leaves the controller when it dies, as one without a defeated
    // animation does: state 4 leads straight to 5 and its removal.
    TestCharacter* addCharacterThatLeavesOnDeath()
    {
        TestCharacter* character = TestCharacter::create();
        // The removal happens inside the state change, so a controller looping over its characters
        // sees the list shrink under it.
        character->onState = [this, character](int state) {
            if (state == kVqStateDying) {
                character->setState(kVqStateFinished);
                controller->removeCharacter(character);
            }
        };
        controller->addCharacter(character);
        return character;
    }

    VqPInputController* controller = nullptr;
};

TEST_F(InputObjectsTest, KillingCharactersThatRemoveThemselvesReachesEveryOne)
{
    std::vector<TestCharacter*> characters;
    for (int i = 0; i < 3; ++i) {
        characters.push_back(addCharacterThatLeavesOnDeath());
    }
    // killAllCharacters must reach all three, even though each one removes itself from the list
    // during the call.
    controller->killAllCharacters();
    for (TestCharacter* character : characters) {
        EXPECT_EQ(character->state(), kVqStateFinished);
    }
    EXPECT_EQ(controller->characters().count(), 0u);
    EXPECT_FALSE(controller->hasLiveCharacter());
}

TEST_F(InputObjectsTest, AFinishedCharacterLeavesAndNeverCountsAsAlive)
{
    TestCharacter* character = TestCharacter::create();
    controller->addCharacter(character);
    EXPECT_TRUE(controller->hasLiveCharacter());
    // A plain test character goes from dying straight to finished and drops out of the list, as
    // the next two checks show.
    character->setState(kVqStateDying);
    EXPECT_EQ(character->state(), kVqStateFinished);
    EXPECT_TRUE(controller->characters().empty());
    // Adding a finished character again lists it, but hasLiveCharacter still ignores it.
    controller->addCharacter(character);
    EXPECT_FALSE(controller->hasLiveCharacter()) << "listed, but finished";
    controller->reset();
}

TEST_F(InputObjectsTest, PlacingAndShiftingMoveEveryCharacterThatIsNotDying)
{
    TestCharacter* walking = TestCharacter::create();
    TestCharacter* dying = TestCharacter::create();
    for (TestCharacter* character : {walking, dying}) {
        controller->addCharacter(character);
    }
    // Both are placed at (10, 20). Shifting by (5, -5) moves the walker to (15, 15), while the
    // dying one keeps x 10.
    controller->placeCharacters(CCPoint(10, 20));
    dying->setState(kVqStateDying);
    controller->shiftCharacters(5, -5, true);
    EXPECT_EQ(walking->getPosition().x, 15.0f);
    EXPECT_EQ(walking->getPosition().y, 15.0f);
    EXPECT_EQ(dying->getPosition().x, 10.0f);

    // With direct movement on, placing and shifting act on the point read through moveVelocity:
    // (10, 20) plus (5, -5) gives (15, 15), and the node position stays where placement put it.
    setCharacterMovement(true);
    TestCharacter* direct = TestCharacter::create();
    controller->addCharacter(direct);
    controller->placeCharacters(CCPoint(10, 20));
    controller->shiftCharacters(5, -5, true);
    EXPECT_EQ(direct->moveVelocity().x, 15.0f);
    EXPECT_EQ(direct->moveVelocity().y, 15.0f);
    EXPECT_EQ(direct->getPosition().x, 10.0f) << "a direct mover shifts its own point";
}

TEST_F(InputObjectsTest, CenterAveragesLivingCharactersAndKeepsTheLastWithoutThem)
{
    // With no characters the center starts at the origin.
    EXPECT_EQ(controller->charactersCenter().x, 0.0f);
    TestCharacter* left = TestCharacter::create();
    TestCharacter* right = TestCharacter::create();
    left->setPosition(0, 10);
    controller->addCharacter(left);
    controller->addCharacter(right);
    // Right is moved after it was added, so the center comes from current positions: (0, 10) and
    // (20, 30) average to (10, 20).
    right->setPosition(20, 30);
    EXPECT_EQ(controller->charactersCenter().x, 10.0f);
    EXPECT_EQ(controller->charactersCenter().y, 20.0f);
    // Direct movers are averaged by their own points: (10, 20) and (30, 40) give (20, 30).
    setCharacterMovement(true);
    left->setMoveVelocity(CCPoint(10, 20));
    right->setMoveVelocity(CCPoint(30, 40));
    EXPECT_EQ(controller->charactersCenter().x, 20.0f) << "direct movers count by their own point";
    EXPECT_EQ(controller->charactersCenter().y, 30.0f);

    left->setState(kVqStateDying);
    right->setState(kVqStateFinished);
    // With no living character left, the last center, x 20, is kept until reset brings it back to
    // 0.
    EXPECT_EQ(controller->charactersCenter().x, 20.0f);
    controller->reset();
    EXPECT_EQ(controller->charactersCenter().x, 0.0f);
}

TEST_F(InputObjectsTest, QueriesWithoutCharactersAnswerNothing)
{
    EXPECT_EQ(controller->charactersBounds().size.width, 0.0f);
    EXPECT_EQ(controller->firstCharacterZOrder(), 0);
    EXPECT_EQ(controller->firstCharacterAssetModel(), nullptr);
    EXPECT_EQ(controller->firstCharacterHealthModel(), nullptr);
    // averageStartCharacterPosition works from level-section models, as the start-position test
    // shows, and with none it gives the origin.
    const CCPoint start = averageStartCharacterPosition();
    EXPECT_EQ(start.x, 0.0f);
    EXPECT_EQ(start.y, 0.0f);
}

TEST_F(InputObjectsTest, BoundsUniteTheCharactersBoxesInPoints)
{
    b2World world(b2Vec2(0, 0));
    // Boxes of half size 0.5 around (1, 1) and (4, 3), plus the skin, span x 0.49 to 4.51 and y
    // 0.49 to 3.51. Their union is 4.02 by 3.02, which the expectations scale by 20.
    const b2Vec2 centres[] = {{1, 1}, {4, 3}};
    for (const b2Vec2& centre : centres) {
        b2BodyDef bodyDef;
        bodyDef.position = centre;
        b2Body* body = world.CreateBody(&bodyDef);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        body->CreateFixture(&box, 1.0f);
        TestCharacter* character = TestCharacter::create();
        character->setBody(body);
        controller->addCharacter(character);
    }
    const CCRect bounds = controller->charactersBounds();
    // Each box carries Box2D's polygon skin of 0.01 on every side.
    EXPECT_NEAR(bounds.origin.x, 0.49f * 20, 0.01f);
    EXPECT_NEAR(bounds.origin.y, 0.49f * 20, 0.01f);
    EXPECT_NEAR(bounds.size.width, 4.02f * 20, 0.01f);
    EXPECT_NEAR(bounds.size.height, 3.02f * 20, 0.01f);
    controller->reset();
}

TEST_F(InputObjectsTest, StartPositionAveragesTheCharactersOfInitialSections)
{
    VqModelController& models = *VqModelController::sharedInstance();
    // Only sections with "Init Section" set count: (10, 0) and (30, 20) average to (20, 10), and
    // (1000, 1000) in the other section is ignored.
    const std::pair<bool, std::vector<CCPoint>> sections[] = {
        {true, {{10, 0}, {30, 20}}},
        {false, {{1000, 1000}}},
    };
    for (const auto& [initial, positions] : sections) {
        auto section = VqModelController::createModel<VqModelLevelSection>();
        section->attributeOfClass<VqAttributeBool>("Init Section")->setValue(initial);
        for (const CCPoint& position : positions) {
            auto character = VqModelController::createModel<VqModelObjectAssetCharacter>();
            character->attributeOfClass<VqAttributePoint>("Position")->setValue(position, true);
            section->addChild(character, true);
        }
        models.addModel(section);
    }
    const CCPoint start = averageStartCharacterPosition();
    EXPECT_EQ(start.x, 20.0f);
    EXPECT_EQ(start.y, 10.0f);
}

TEST_F(InputObjectsTest, TheStickAndTheJoystickReachEveryCharacterStillListed)
{
    // Sets a move speed of (2, 2) without direct movement, so a joystick input of (0.5, -0.5)
    // becomes a direction of (1, -1).
    setCharacterMovement(false, CCPoint(2, 2));
    TestCharacter* first = TestCharacter::create();
    TestCharacter* second = TestCharacter::create();
    controller->addCharacter(first);
    controller->addCharacter(second);
    controller->joystickMoved(0.5f, -0.5f);
    for (TestCharacter* character : {first, second}) {
        EXPECT_EQ(character->moveDirection().x, 1.0f) << "the joystick pushes at the move speed";
        EXPECT_EQ(character->moveDirection().y, -1.0f);
    }
    second->setState(kVqStateDying);
    // The stick value 16384 gives the first character a direction x of 0.5. The second left the
    // list when it died, so the stick does not reach it.
    controller->gamepadAxisMoved(16384, 1);
    EXPECT_EQ(first->moveDirection().x, 0.5f) << "the stick sets the direction";
    EXPECT_EQ(second->moveDirection().x, 0.0f) << "a character that died without an animation left the controller";
}

// A spawner unit whose setSpawning runs a hook.
class TestUnit : public VqPObjectAsset {
public:
    TestUnit() : VqPObjectAsset(nullptr) {}
    static TestUnit* create() { return createAutoreleased<TestUnit>(); }
    void setSpawning(bool spawning) override
    {
        VqPObjectAsset::setSpawning(spawning);
        // Counts each call, on press and on release alike.
        ++calls;
        if (hook) {
            hook();
        }
    }
    int calls = 0;
    std::function<void()> hook;
};

TEST_F(InputObjectsTest, ActionObjectsSpawnWhileTheirActionIsHeld)
{
    TestUnit* shooter = TestUnit::create();
    TestUnit* removed = TestUnit::create();
    controller->addActionObject(shooter, kVqActionShoot);
    controller->addActionObject(removed, kVqActionShoot);
    // The hook removes the second unit while actionPressed is walking the list, so the second must
    // never be called.
    shooter->hook = [&] { controller->removeActionObject(removed); };
    controller->actionPressed(kVqActionShoot, nullptr);
    EXPECT_TRUE(shooter->isSpawning());
    EXPECT_EQ(removed->calls, 0) << "removed by the first unit's call";
    controller->actionReleased(kVqActionShoot, nullptr);
    EXPECT_FALSE(shooter->isSpawning());
    // After clearing, a press reaches no unit, so the shooter's count stays at 2: one press and
    // one release.
    controller->clearActionObjects();
    controller->actionPressed(kVqActionShoot, nullptr);
    EXPECT_EQ(shooter->calls, 2);
}

// A button on a screen, bound to a key, whose activation runs a hook.
class KeyButtonTest : public InputObjectsTest {
protected:
    void SetUp() override
    {
        InputObjectsTest::SetUp();
        screen = StandInScreen::create();
        screen->retain();
    }
    void TearDown() override
    {
        screen->release();
        InputObjectsTest::TearDown();
    }

    VqPObjectButton* addButton(std::function<void()> onActivate)
    {
        // Each button gets a fresh model and two bare nodes. Its target is a Subscriber whose
        // calls field the tests read as the activation count.
        VqPObjectButton* button =
            VqPObjectButton::create(std::make_shared<VqModelObjectButton>(), CCNode::create(), CCNode::create());
        auto* target = Subscriber::create();
        target->hook = std::move(onActivate);
        targets.push_back(target);
        button->setTarget(target, menu_selector(Subscriber::onAction));
        // A button only takes keys for the screen it sits on, as the next test shows.
        screen->addChild(button);
        return button;
    }

    StandInScreen* screen = nullptr;
    std::vector<Subscriber*> targets;
};

TEST_F(KeyButtonTest, AReleaseActivatesOnlyTheButtonsRegisteredWhenItBegan)
{
    constexpr int kKeyP = 0x50;
    // The targets index follows creation order: 0 is resume, 1 is overlay, 2 is pause.
    VqPObjectButton* resume = addButton(nullptr);
    VqPObjectButton* overlay = addButton(nullptr);
    // Pause rewires the key mid-release. It drops overlay, registered after it, and adds resume,
    // and neither may fire during this release.
    VqPObjectButton* pause = addButton([&] {
        VqPInputController::unregisterButton(kKeyP, overlay);
        overlay->removeFromParent();
        VqPInputController::registerButton(kKeyP, resume);
    });
    VqPInputController::registerButton(kKeyP, pause);
    VqPInputController::registerButton(kKeyP, overlay);

    EXPECT_TRUE(VqPInputController::releaseButtonsForKey(kKeyP, screen));
    EXPECT_EQ(targets[2]->calls, 1) << "pause";
    EXPECT_EQ(targets[1]->calls, 0) << "unregistered by the pause";
    EXPECT_EQ(targets[0]->calls, 0) << "registered during the release";
}

TEST_F(KeyButtonTest, OnlyButtonsOfTheGivenScreenTakeTheKey)
{
    VqPObjectButton* onScreen = addButton(nullptr);
    VqPObjectButton* elsewhere =
        VqPObjectButton::create(std::make_shared<VqModelObjectButton>(), CCNode::create(), CCNode::create());
    // elsewhere has no parent on the screen, so pressing the key for that screen finds no button
    // and returns false.
    VqPInputController::registerButton(0x41, elsewhere);
    EXPECT_FALSE(VqPInputController::pressButtonsForKey(0x41, screen));
    EXPECT_FALSE(VqPInputController::pressButtonsForKey(0x42, screen)) << "no button for the key";
    VqPInputController::registerButton(0x41, onScreen);
    EXPECT_TRUE(VqPInputController::pressButtonsForKey(0x41, screen));
    EXPECT_TRUE(onScreen->isSelected());
    // Release clears the selection and fires the button's target once.
    EXPECT_TRUE(VqPInputController::releaseButtonsForKey(0x41, screen));
    EXPECT_FALSE(onScreen->isSelected());
    EXPECT_EQ(targets[0]->calls, 1);
    VqPInputController::unregisterButton(0x41, onScreen);
    EXPECT_FALSE(VqPInputController::pressButtonsForKey(0x41, screen));
}

} // namespace
