// The game field's creation queue: sections made 20 models per call and started
// together after the last, labels moved by the section's offset and buttons not, linkers
// fixing or joining, the bad linkers a section may carry, checkpoints already reached,
// and the characters of the sections that start a level.
#include "FieldCreationTestSupport.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "catalogue/media/VqModelSprite.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "objects/widgets/VqPObjectText.h"
#include "services/VqScoreStore.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "menus/CCMenu.h"
#include "menus/CCMenuItemSprite.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

namespace {

using field_test::FieldTest;

// Builds count plain models spaced 10 points apart along x at y 0. For example, a count of 3 gives
// x values 0, 10 and 20.
std::vector<std::shared_ptr<VqModel>> plainModels(int count)
{
    std::vector<std::shared_ptr<VqModel>> models;
    for (int i = 0; i < count; ++i) {
        models.push_back(FieldTest::plainModel(CCPoint(10.0f * static_cast<float>(i), 0.0f)));
    }
    return models;
}

// An object counts as started when its movement is enabled and, if it has a body, that body is
// enabled in Box2D. An object with no body needs only the movement flag.
bool started(const VqPObject& object)
{
    return object.isMovementEnabled() && (object.body() == nullptr || object.body()->IsEnabled());
}

// Expects exactly one joint and returns the head of the joint list through a static_cast. This
// relies on the linkers under test making revolute joints.
b2RevoluteJoint* onlyJoint(b2World& world)
{
    EXPECT_EQ(world.GetJointCount(), 1);
    return world.GetJointList() != nullptr ? static_cast<b2RevoluteJoint*>(world.GetJointList()) : nullptr;
}

using CreationQueueTest = FieldTest;

TEST_F(CreationQueueTest, SectionsTakeTwentyModelsPerCallAndStartTogetherAfterTheLast)
{
    struct Case {
        int models;
        std::vector<std::size_t> madeAfterEachCall;
    };
    // With 45 models the calls make 20, then 40, then 45, and the third call returns true. With 40
    // models the second call already makes all 40 but still returns false; a third call makes
    // nothing and only then reports done and starts the objects.
    for (const Case& c : {Case{45, {20, 40, 45}}, Case{40, {20, 40, 40}}}) {
        SCOPED_TRACE(c.models);
        // Clearing the world layer between cases keeps worldObjects counting only the current
        // case's objects.
        field->worldLayer()->removeAllChildren();
        field->addLevelSection(section(plainModels(c.models)), 0.0f);
        for (std::size_t call = 0; call < c.madeAfterEachCall.size(); ++call) {
            const bool last = call + 1 == c.madeAfterEachCall.size();
            EXPECT_EQ(field->processObjectCreationQueue(), last) << "call " << call;
            const std::vector<VqPObject*> made = worldObjects();
            ASSERT_EQ(made.size(), c.madeAfterEachCall[call]) << "call " << call;
            for (const VqPObject* object : made) {
                // No object starts before the last call; every object starts on that call
                // together.
                EXPECT_EQ(started(*object), last) << "call " << call;
            }
        }
        // A call on an empty queue returns true.
        EXPECT_TRUE(field->processObjectCreationQueue()) << "the queue is empty";
    }
}

TEST_F(CreationQueueTest, TwoQueuedSectionsTakeTurns)
{
    const auto first = plainModels(25);
    const auto second = plainModels(25);
    field->addLevelSection(section(first), 0.0f);
    field->addLevelSection(section(second), 1000.0f);
    // The first call makes first[0..19] and the second makes second[0..19], so queued sections
    // alternate rather than one finishing before the other begins.
    field->processObjectCreationQueue();
    field->processObjectCreationQueue();
    EXPECT_NE(worldObjectTagged(*first[19]), nullptr);
    EXPECT_EQ(worldObjectTagged(*first[20]), nullptr);
    EXPECT_NE(worldObjectTagged(*second[19]), nullptr) << "the second section had its turn";
    // The third call returns to the first section, makes its last 5 models and reports true.
    EXPECT_TRUE(field->processObjectCreationQueue()) << "the first section ends";
    EXPECT_NE(worldObjectTagged(*first[24]), nullptr);
    EXPECT_EQ(worldObjectTagged(*second[20]), nullptr);
    // The fourth call finishes the second section.
    EXPECT_TRUE(field->processObjectCreationQueue());
    EXPECT_NE(worldObjectTagged(*second[24]), nullptr);
}

TEST_F(CreationQueueTest, LabelsMoveByTheSectionOffsetAndButtonsStayPut)
{
    auto label = makeModel<VqModelObjectLabel>();
    label->setPosition(CCPoint(10.0f, 20.0f));
    auto button = makeModel<VqModelObjectButton>();
    button->setPosition(CCPoint(10.0f, 20.0f));
    auto hidden = plainModel();
    hide(*hidden);
    // The section is placed with an offset of 1000 on x.
    field->addLevelSection(section({label, button, hidden}), 1000.0f);
    EXPECT_EQ(createAll(), 1);

    // The label becomes a VqPObjectText object that knows the field's world layer.
    auto* text = dynamic_cast<VqPObjectText*>(worldObjectTagged(*label));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getPosition(), CCPoint(1000.0f, 0.0f)) << "its label stands at (1010, 20) in the world";
    EXPECT_EQ(text->worldLayer(), field->worldLayer());
    // A button goes into a CCMenu tagged 100 on the world layer, not in among the objects.
    auto* menu = dynamic_cast<CCMenu*>(field->worldLayer()->getChildByTag(100));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    // The menu's single item keeps (10, 20), with no 1000 added.
    EXPECT_EQ(static_cast<CCNode*>(menu->getChildren()->objectAtIndex(0))->getPosition(), CCPoint(10.0f, 20.0f));
    // The hidden model is not made.
    EXPECT_EQ(worldObjectTagged(*hidden), nullptr);
}

TEST_F(CreationQueueTest, SectionButtonsShowTheirPictureTintedOrAClearSquare)
{
    auto container = makeModel<VqModelSpriteContainer>();
    auto sprite = makeModel<VqModelSprite>();
    // The sprite's frame name is registered as a 40 by 30 rect of the placeholder texture, so the
    // button's picture resolves to that frame.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        CCSpriteFrame::createWithTexture(CCTextureCache::sharedTextureCache()->placeholderTexture(),
                                         CCRect(0, 0, 40, 30)),
        sprite->frameName());
    container->addChild(sprite, true);
    auto pictured = makeModel<VqModelObjectButton>();
    pictured->setImage(container, true);
    auto empty = makeModel<VqModelObjectButton>();
    empty->setImage(makeModel<VqModelSpriteContainer>(), true);
    field->addLevelSection(section({pictured, empty}), 0.0f);
    createAll();
    // The pool is drained first, so the retain counts compared below hold no autorelease
    // references.
    drainPool();

    std::vector<CCMenuItemSprite*> buttons;
    // Each world-layer child must be a menu tagged 100 with one item. The pictured button comes
    // first, following the section's order.
    for (unsigned i = 0; i < field->worldLayer()->getChildrenCount(); ++i) {
        auto* menu = static_cast<CCNode*>(field->worldLayer()->getChildren()->objectAtIndex(i));
        ASSERT_EQ(menu->getTag(), 100);
        buttons.push_back(static_cast<CCMenuItemSprite*>(menu->getChildren()->objectAtIndex(0)));
    }
    ASSERT_EQ(buttons.size(), 2u);
    const auto shade = [](CCNode* image) { return static_cast<CCSprite*>(image)->getColor().r; };
    CCMenuItemSprite* withPicture = buttons[0];
    EXPECT_EQ(withPicture->getNormalImage()->getContentSize(), CCSize(40.0f, 30.0f));
    // The selected image is tinted to red 128 and the disabled image to 60; shade reads only the
    // red channel.
    EXPECT_EQ(shade(withPicture->getSelectedImage()), 128);
    EXPECT_EQ(shade(withPicture->getDisabledImage()), 60);
    CCMenuItemSprite* clear = buttons[1];
    for (CCNode* image : {withPicture->getNormalImage(), withPicture->getSelectedImage(),
                          withPicture->getDisabledImage()}) {
        EXPECT_EQ(image->retainCount(), clear->getNormalImage()->retainCount())
            << "held as the button holds its images, no more";
    }
    // A button whose container holds no sprite shows a 100 by 100 square and has no selected or
    // disabled image.
    EXPECT_EQ(clear->getNormalImage()->getContentSize(), CCSize(100.0f, 100.0f));
    EXPECT_EQ(clear->getSelectedImage(), nullptr);
    EXPECT_EQ(clear->getDisabledImage(), nullptr);
}

using LinkerTest = FieldTest;

TEST_F(LinkerTest, ALabelEndIsFixedOntoAKeepingItsPlaceWithoutAJoint)
{
    auto a = plainModel(CCPoint(100.0f, 50.0f));
    auto label = makeModel<VqModelObjectLabel>();
    auto made = section({a, label});
    // Linking a label end to A fixes the label onto A as a child; it does not create a joint.
    made->addChild(linker(a, label, 2.0f), true);
    field->addLevelSection(made, 300.0f);
    createAll();

    VqPObject* objectA = worldObjectTagged(*a);
    ASSERT_NE(objectA, nullptr);
    const std::vector<VqPObjectText*> texts = textChildren(*objectA);
    ASSERT_EQ(texts.size(), 1u);
    VqPObjectText* text = texts.front();
    const CCPoint world = text->convertToWorldSpace(CCPoint(0.0f, 0.0f));
    // A sits at (100, 50), yet the label's origin lands at world layer point (300, 0), which is
    // the section offset plus the label's own (0, 0). So fixing the label onto A keeps its world
    // place.
    const CCPoint expected = field->worldLayer()->convertToWorldSpace(CCPoint(300.0f, 0.0f));
    EXPECT_NEAR(world.x, expected.x, 1e-3);
    EXPECT_NEAR(world.y, expected.y, 1e-3);
    EXPECT_EQ(field->physicsWorld()->GetJointCount(), 0);
}

TEST_F(LinkerTest, TwoBodiesAreJoinedByAMotorAtMinusSpeedOrDrivenByTheMotorActions)
{
    struct Case {
        bool buttonActivated;
        float speed;
        bool motorOn;
        float motorSpeed;
    };
    // Case one: a speed of 2 gives a motor turning at -2. Case two: a speed of 0 leaves the motor
    // off. Case three: a button-activated linker at speed 3 gets a motor at 0 until an action
    // drives it.
    for (const Case& c : {Case{false, 2.0f, true, -2.0f}, Case{false, 0.0f, false, 0.0f}, Case{true, 3.0f, true, 0.0f}}) {
        SCOPED_TRACE(c.buttonActivated);
        SCOPED_TRACE(c.speed);
        auto a = plainModel(CCPoint(0.0f, 0.0f));
        auto b = plainModel(CCPoint(40.0f, 0.0f));
        auto made = section({a, b});
        made->addChild(linker(a, b, c.speed, c.buttonActivated), true);
        field->addLevelSection(made, 0.0f);
        createAll();

        b2RevoluteJoint* joint = onlyJoint(*field->physicsWorld());
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->IsMotorEnabled(), c.motorOn);
        EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), c.motorSpeed);
        EXPECT_FLOAT_EQ(joint->GetMaxMotorTorque(), 50.0f);
        // B's x of 40 points times 0.05 gives 2 in Box2D units.
        EXPECT_FLOAT_EQ(joint->GetAnchorA().x, 40.0f * 0.05f) << "anchored at B";
        VqPInputController::sharedController()->actionPressed(kVqActionMotorClockwise, nullptr);
        // Pressing clockwise sets a button-activated joint to -speed, here -3; the other joints
        // keep their speed.
        EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), c.buttonActivated ? -c.speed : c.motorSpeed)
            << "only button-activated joints follow the motor actions";
        VqPInputController::sharedController()->actionReleased(kVqActionMotorClockwise, nullptr);
        // The joint is destroyed and the controller's motor list cleared, so each case starts with
        // no joint and onlyJoint sees only the new one.
        field->physicsWorld()->DestroyJoint(joint);
        VqPInputController::sharedController()->clearMotorJoints();
    }
}

TEST_F(LinkerTest, BadLinkersAreSkippedAndTheMotorListKeepsOnlyLiveJoints)
{
    auto powerup = powerupModel("kPowerupMagnet");
    hide(*powerup);
    auto orphan = plainModel(CCPoint(0.0f, 0.0f));
    auto driver = plainModel(CCPoint(50.0f, 0.0f));
    auto other = plainModel(CCPoint(100.0f, 0.0f));
    auto first = makeModel<VqModelObjectLabel>();
    auto second = makeModel<VqModelObjectLabel>();
    auto button = makeModel<VqModelObjectButton>();
    auto notMade = plainModel();
    hide(*notMade);
    // An id equal to the menu tag means a lookup of notMade by tag would find the button's menu
    // instead.
    notMade->setId(100); // the tag of the button's menu
    auto made = section({powerup, orphan, driver, other, first, second, button, notMade});
    // Only other to driver survives. The others: driver to orphan loses orphan, other to other
    // links itself, the two label linkers form a cycle, other to notMade finds no object, and
    // powerup to orphan names a hidden power-up.
    for (const auto& bad : {linker(driver, orphan, 3.0f, true), linker(other, driver, 5.0f, true),
                            linker(other, other, 1.0f), linker(first, second), linker(second, first),
                            linker(other, notMade, 1.0f), linker(powerup, orphan)}) {
        made->addChild(bad, true);
    }
    field->addLevelSection(made, 0.0f);
    createAll();
    drainPool();

    EXPECT_EQ(worldObjectTagged(*orphan), nullptr) << "joined to a power-up that is not there";
    VqPObject* firstLabel = worldObjectTagged(*first);
    ASSERT_NE(firstLabel, nullptr);
    EXPECT_EQ(firstLabel->getParent(), field->worldLayer()) << "no cycle";
    // Of the two label linkers, the one that would close the cycle is dropped, so the second label
    // sits under the first.
    ASSERT_EQ(firstLabel->getChildrenCount(), 1u) << "the second label follows the first";
    b2RevoluteJoint* live = onlyJoint(*field->physicsWorld());
    ASSERT_NE(live, nullptr);
    // A freed joint still listed would be written here.
    VqPInputController::sharedController()->actionPressed(kVqActionMotorClockwise, nullptr);
    // The speed of -5 comes from the live 5-speed joint. The driver-orphan linker left no listed
    // joint for the action to reach.
    EXPECT_FLOAT_EQ(live->GetMotorSpeed(), -5.0f);
}

using CreateObjectTest = FieldTest;

TEST_F(CreateObjectTest, ACheckpointAlreadyReachedIsNotOfferedAgain)
{
    currentCheckpointRecord()->position = CCPoint(200.0f, 40.0f);
    const CCPoint origin(0.0f, 0.0f);
    // A checkpoint at the recorded (200, 40) is not made. One at (150, 40) is made, and so is a
    // magnet at (200, 40), so only checkpoints are compared with the record.
    EXPECT_EQ(field->createObject(powerupModel("kPowerupCheckpoint", CCPoint(200.0f, 40.0f)), 0, origin, true),
              nullptr);
    EXPECT_NE(field->createObject(powerupModel("kPowerupCheckpoint", CCPoint(150.0f, 40.0f)), 0, origin, true),
              nullptr);
    EXPECT_NE(field->createObject(powerupModel("kPowerupMagnet", CCPoint(200.0f, 40.0f)), 0, origin, true),
              nullptr);

    // Purging the screens controller leaves no current world, and so no record to compare against.
    VqPScreensController::purgeSharedInstance();
    ASSERT_EQ(currentCheckpointRecord(), nullptr) << "no world is current";
    EXPECT_NE(field->createObject(powerupModel("kPowerupCheckpoint"), 0, origin, true), nullptr)
        << "nothing to compare with";
}

TEST_F(CreateObjectTest, CharactersThatMustNotPlayAreFinishedAndLeaveTheControllers)
{
    VqPScreensController::sharedInstance()->setLevelSectionId(7);
    auto character = characterModel();
    // Section 8 is not the level section set just above, so the character is refused and never
    // reaches the input controller.
    EXPECT_EQ(field->createObject(character, 8, CCPoint(0.0f, 0.0f), true), nullptr) << "not the start section";
    EXPECT_TRUE(VqPInputController::sharedController()->characters().empty());

    CCNode* exit = CCNode::create();
    // A node with an x scale of 0, used as the place, gives a character with no body. That
    // character is finished, so neither the controller nor the world layer keeps it.
    exit->setScaleX(0.0f);
    field->worldLayer()->addChild(exit);
    EXPECT_EQ(field->createObjectAt(character, exit), nullptr) << "a character without a body";
    EXPECT_TRUE(VqPInputController::sharedController()->characters().empty());
    EXPECT_TRUE(worldObjects().empty());

    // In section 7 the character is placed and registered once.
    VqPObject* placed = field->createObject(character, 7, CCPoint(0.0f, 0.0f), true);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(VqPInputController::sharedController()->characters().count(), 1u);
}

TEST_F(CreateObjectTest, InitSectionCharactersComeOnlyFromASectionOfThisField)
{
    auto ofAnotherField = section({}, VqModelScreenScene::findByName("World1"));
    // Neither an unknown id nor the id of a World1 section makes anything on this field.
    for (const std::uint32_t id : {std::uint32_t{987654}, ofAnotherField->id()}) {
        SCOPED_TRACE(id);
        field->createInitSectionCharacters(id);
        EXPECT_TRUE(worldObjects().empty());
        EXPECT_TRUE(VqPInputController::sharedController()->characters().empty());
    }

    auto hidden = characterModel();
    hide(*hidden);
    auto init = section({characterModel(), hidden, plainModel()});
    screen_test::setAttribute<VqAttributeBool>(*init, "Init Section", true);
    auto later = section({characterModel()});
    // Called with a later section's id, the call still makes the init section's character: the
    // hidden character and the plain model are left out.
    field->createInitSectionCharacters(later->id());
    EXPECT_EQ(worldObjects().size(), 1u) << "the init section's one shown character";
    EXPECT_EQ(VqPInputController::sharedController()->characters().count(), 1u);
    // A second call makes nothing new.
    field->createInitSectionCharacters(later->id());
    EXPECT_EQ(worldObjects().size(), 1u) << "only while there is no character";
}

} // namespace
