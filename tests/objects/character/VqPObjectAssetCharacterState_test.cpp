// The character's states: dying and finishing, the death fall, power-ups that refuse a
// death, the animation each state shows, and what a death or a jump leaves behind.
#include "CharacterFieldSupport.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/media/VqModelSound.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributePoint.h"
#include "model/VqMakeModel.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPScreenScene.h"
#include "services/VqPInputController.h"
#include "services/VqPSettingsController.h"
#include "services/VqSound.h"

#include "base/CCAutoreleasePool.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

namespace {

using character_test::animationWithFrames;
using character_test::CharacterFieldTest;

// A dying character without a defeated animation goes to state 5 in the same call; the helpers
// here set up the other cases: a joined body and a timed death.
class CharacterState : public CharacterFieldTest {
protected:
    // A dynamic wheel joined to the character by a revolute joint at its centre.
    b2Body* addWheel(VqPObjectAssetCharacter& character)
    {
        // The wheel is a dynamic circle of 0.5 m radius with density 1, created at the character
        // body's position.
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position = character.body()->GetPosition();
        b2Body* wheel = world()->CreateBody(&definition);
        b2CircleShape shape;
        shape.m_radius = 0.5f;
        wheel->CreateFixture(&shape, 1.0f);
        b2RevoluteJointDef joint;
        // The anchor is the wheel's position, which is the character's centre, so the joint adds
        // no offset.
        joint.Initialize(character.body(), wheel, wheel->GetPosition());
        world()->CreateJoint(&joint);
        return wheel;
    }

    // A character on the platform, set dying with a defeated animation of the given
    // length in seconds. It is retained, as the field lets it go once finished: the
    // caller releases it.
    VqPObjectAssetCharacter* dyingWithDefeatedAnimation(float duration)
    {
        // A one-frame animation whose duration sets how long the character stays dying.
        auto defeated = animationWithFrames(1);
        screen_test::setAttribute<VqAttributeFloat>(*defeated, "Duration", duration);
        screen_test::setAttribute<VqAttributeAnimation>(*asset, "Defeated Animation", defeated);
        startFlatField();
        VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 140.0f));
        character->retain();
        character->setState(kVqStateDying);
        return character;
    }
};

TEST_F(CharacterState, ADeathWithoutADefeatedAnimationFinishesInOneCallAndLeavesTheController)
{
    startFlatField();
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 140.0f));
    VqPInputController& controller = *field->inputController();
    // This precondition makes the later check a real change rather than a controller that never
    // counted the character.
    ASSERT_TRUE(controller.hasLiveCharacter());
    character->setState(kVqStateDying);
    // With no defeated animation, dying goes on to finished within the same setState call.
    EXPECT_EQ(character->state(), kVqStateFinished);
    // The finished character is removed from the controller's list.
    EXPECT_FALSE(controller.characters().contains(character));
    EXPECT_FALSE(controller.hasLiveCharacter());
    character->setState(kVqStateIdle);
    EXPECT_EQ(character->state(), kVqStateFinished) << "nothing leaves state 5";
}

// A defeated animation with frames holds the character in state 4 until it ends.
TEST_F(CharacterState, ADefeatedAnimationHoldsTheDeathUntilItEnds)
{
    VqPObjectAssetCharacter* character = dyingWithDefeatedAnimation(0.5f);
    ASSERT_NE(character->defeatedAnimation(), nullptr);
    EXPECT_EQ(character->state(), kVqStateDying);
    EXPECT_TRUE(character->defeatedAnimation()->isVisible());
    // While dying, a request for idle is ignored; the state stays 4.
    character->setState(kVqStateIdle);
    EXPECT_EQ(character->state(), kVqStateDying) << "only finished follows dying";
    // A dying character no longer counts as live, even before it finishes.
    EXPECT_FALSE(field->inputController()->hasLiveCharacter());
    // Forty frames are about 0.67 s, past the 0.5 s animation, so the death has finished.
    runFrames(40);
    EXPECT_EQ(character->state(), kVqStateFinished);
    character->release();
}

// A dying character that the field deletes behind its back line leaves the controller, so
// the run can end.
TEST_F(CharacterState, ADyingCharacterDeletedBehindTheBackLineLeavesTheController)
{
    // A 100 s animation can't end during the test, so only being deleted can finish this
    // character.
    VqPObjectAssetCharacter* character = dyingWithDefeatedAnimation(100.0f);
    character->setBodyPosition(CCPoint(-5000.0f, 140.0f));
    runFrames(2);
    EXPECT_EQ(character->state(), kVqStateFinished);
    EXPECT_TRUE(field->inputController()->characters().empty());
    // The character is detached from its parent; the retain taken by the helper keeps the pointer
    // usable until the release.
    EXPECT_EQ(character->getParent(), nullptr);
    character->release();
}

// Each death removes its character from the list being walked.
TEST_F(CharacterState, KillingAllCharactersFinishesEachOfThem)
{
    startFlatField();
    VqPObjectAssetCharacter* first = placeCharacter(CCPoint(280.0f, 140.0f));
    VqPObjectAssetCharacter* second = placeCharacter(CCPoint(320.0f, 140.0f));
    // With second as its power-up, first would refuse to die, as DyingIsRefusedWhilePowerupsAct
    // shows.
    first->addPowerup(second);
    field->inputController()->killAllCharacters();
    EXPECT_EQ(first->state(), kVqStateFinished) << "its power-ups were cleared first";
    EXPECT_EQ(second->state(), kVqStateFinished);
    EXPECT_TRUE(field->inputController()->characters().empty());
}

TEST_F(CharacterState, DyingIsRefusedWhilePowerupsAct)
{
    // These characters are made without a field.
    VqPObjectAssetCharacter* character = makeCharacter();
    VqPObjectAssetCharacter* powerup = makeCharacter();
    character->addPowerup(powerup);
    // The indicator reads 100 with one power-up and 0 once it is removed.
    EXPECT_EQ(character->powerupIndicator(), 100.0f);
    character->setState(kVqStateDying);
    EXPECT_EQ(character->state(), kVqStateIdle);
    character->removePowerup(powerup);
    EXPECT_EQ(character->powerupIndicator(), 0.0f);
    character->setState(kVqStateDying);
    // With no defeated animation, the second attempt finishes at once.
    EXPECT_EQ(character->state(), kVqStateFinished);
}

// The spring's anchor has no fixture to turn into a sensor; a joined wheel has one.
TEST_F(CharacterState, TheDeathFallDropsTheCharacterAndWhatIsJoinedToIt)
{
    screen_test::setAttribute<VqAttributeFloat>(*asset, "Fall Attribute", 2.0f);
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "direct movement" : "physics movement");
        setValue<VqAttributeBool>("Direct Movement", direct);
        // The field is started only on the first row, so the second row reuses it and both
        // characters share one world.
        if (field == nullptr) {
            startFlatField();
        }
        VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 140.0f));
        character->retain();
        b2Body* wheel = addWheel(*character);
        // Only direct movement creates the spring's anchor; the wheel is joined in both modes.
        EXPECT_EQ(character->springAnchor() != nullptr, direct);
        character->setState(kVqStateDying);
        // One update at a sixtieth of a second starts the fall, turning the character's fixture
        // and the joined wheel's fixture into sensors.
        character->update(1.0f / 60.0f);
        EXPECT_TRUE(character->body()->GetFixtureList()->IsSensor());
        EXPECT_TRUE(wheel->GetFixtureList()->IsSensor());
        EXPECT_FLOAT_EQ(character->body()->GetLinearVelocity().y, 40.0f);
        // The release balances the retain taken above.
        character->release();
    }
}

// A body joined twice still moves once; an anchor goes with its character.
TEST_F(CharacterState, JoinedBodiesMoveOnceAndAnchorsLeaveWithTheirCharacters)
{
    setValue<VqAttributeBool>("Direct Movement", true);
    startFlatField();
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 140.0f));
    b2Body* wheel = addWheel(*character);
    b2RevoluteJointDef second;
    // A second joint between the same two bodies, 0.2 m to the side, means the wheel is reached
    // twice through the character's joints.
    second.Initialize(character->body(), wheel, wheel->GetPosition() + b2Vec2(0.2f, 0.0f));
    world()->CreateJoint(&second);
    const b2Vec2 gap = wheel->GetPosition() - character->body()->GetPosition();
    character->setBodyPosition(CCPoint(400.0f, 300.0f));
    // 400 points at 20 points a metre put the body at x 20 m.
    EXPECT_FLOAT_EQ(character->body()->GetPosition().x, 20.0f);
    // The offset to the wheel is unchanged, so the wheel was moved once with the character and not
    // twice.
    EXPECT_FLOAT_EQ(wheel->GetPosition().x - character->body()->GetPosition().x, gap.x);
    EXPECT_FLOAT_EQ(wheel->GetPosition().y - character->body()->GetPosition().y, gap.y);

    const int bodies = world()->GetBodyCount();
    for (int i = 0; i < 50; ++i) {
        // Each direct-movement character brings a spring anchor body, and dies at once because the
        // asset has no defeated animation.
        VqPObjectAssetCharacter* passing = placeCharacter(CCPoint(300.0f, 140.0f));
        ASSERT_NE(passing->springAnchor(), nullptr);
        passing->setState(kVqStateDying);
        runFrames(1);
    }
    // An equal count after fifty rounds shows that every body a passing character brought, its
    // anchor included, left with it.
    EXPECT_EQ(world()->GetBodyCount(), bodies);
}

TEST_F(CharacterState, TheAnimationShownFollowsTheStateAndTheFlags)
{
    // The values of Shown index the animations array built below, in the same order.
    enum Shown { kDefault, kShooting, kJump, kMove, kDefeated };
    const struct {
        const char* name;
        // States are plain numbers here; the rows name them: 0 idle, 1 moving, 2 shooting, 3
        // jumping, 4 dying.
        int state;
        bool moving;
        bool shooting;
        bool onGround;
        bool jumpShown;
        bool moveShown;
        bool framesInMoveAndShooting;
        Shown expected;
    } cases[] = {
        {"idle", 0, false, false, true, false, false, true, kDefault},
        {"idle in the air after a jump", 0, false, false, false, true, false, true, kJump},
        {"idle on the ground after a jump", 0, false, false, true, true, false, true, kDefault},
        {"idle, still moving", 0, true, false, true, false, false, true, kMove},
        {"idle, moving without move frames", 0, true, false, true, false, false, false, kDefault},
        {"idle, shooting", 0, false, true, true, false, false, true, kShooting},
        {"moving", 1, true, false, true, false, false, true, kMove},
        {"moving without move frames", 1, true, false, true, false, false, false, kDefault},
        {"moving in the air after a jump", 1, true, false, false, true, false, true, kJump},
        {"shooting", 2, false, true, true, false, false, true, kShooting},
        {"shooting while the move shows", 2, true, true, true, false, true, true, kMove},
        {"shooting without frames", 2, false, true, true, false, false, false, kDefault},
        {"jumping", 3, false, false, false, false, false, true, kJump},
        {"dying", 4, false, false, true, false, false, true, kDefeated},
    };
    // One frame versus none decides whether the move and shooting animations count as usable.
    const auto withFrames = animationWithFrames(1);
    const auto withoutFrames = animationWithFrames(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& sometimes = c.framesInMoveAndShooting ? withFrames : withoutFrames;
        // Every row sets all five animations again before making its character.
        for (const char* name : {"Default Animation", "Jump Animation", "Defeated Animation"}) {
            screen_test::setAttribute<VqAttributeAnimation>(*asset, name, withFrames);
        }
        for (const char* name : {"Move Animation", "Shooting Animation"}) {
            screen_test::setAttribute<VqAttributeAnimation>(*asset, name, sometimes);
        }
        VqPObjectAssetCharacter* character = makeCharacter();
        character->retain();
        if (c.moving) {
            character->setMoveDirection(CCPoint(1.0f, 0.0f));
        }
        if (c.shooting) {
            character->setShooting(true);
        }
        if (c.onGround) {
            character->setGroundContact(true);
        }
        // The visibility of the jump and move animations is set by hand before setState, as the
        // inputs the choice reads.
        character->jumpAnimation()->setVisible(c.jumpShown);
        character->moveAnimation()->setVisible(c.moveShown);
        character->setState(c.state);
        ASSERT_EQ(character->state(), c.state);
        // The expected animation is checked after making the character visible, and every
        // animation that exists is checked.
        character->setVisible(true);
        VqPAnimationObject* const animations[] = {character->defaultAnimation(), character->shootingAnimation(),
                                                  character->jumpAnimation(), character->moveAnimation(),
                                                  character->defeatedAnimation()};
        for (int shown = kDefault; shown <= kDefeated; ++shown) {
            if (animations[shown] != nullptr) {
                EXPECT_EQ(animations[shown]->isVisible(), shown == c.expected) << "animation " << shown;
            }
        }
        // Hiding the character must hide every one of its animations.
        character->setVisible(false);
        for (VqPAnimationObject* animation : animations) {
            EXPECT_TRUE(animation == nullptr || !animation->isVisible());
        }
        character->release();
    }
}

TEST_F(CharacterState, ShadowsAndSoundsEndWithTheDeath)
{
    screen_test::setAttribute<VqAttributeBool>(*asset, "Cast Shadow", true);
    screen_test::setAttribute<VqAttributeSound>(*asset, "Shoot Sound", makeModel<VqModelSound>());
    VqPObjectAssetCharacter* character = makeCharacter();
    character->retain();
    EXPECT_TRUE(character->castsShadow());
    // Starting to shoot moves the state to shooting.
    character->setShooting(true);
    EXPECT_EQ(character->state(), kVqStateShooting);
    character->setState(kVqStateDying);
    // Dying turns the shadow off.
    EXPECT_FALSE(character->castsShadow());
    character->release();
    // The character takes its shoot sound with it before the test's sounds are reset.
    CCPoolManager::sharedPoolManager()->finalize();
}

// A muted one-shot sound starts nothing; it must not stay behind.
TEST_F(CharacterState, MutedJumpsLeaveNoSoundBehind)
{
    screen_test::setAttribute<VqAttributeSound>(*asset, "Jump Sound", makeModel<VqModelSound>());
    // With effects muted, no jump may leave a sound in the live list.
    VqPSettingsController::sharedInstance()->setEffectsMuted(true);
    startFlatField();
    // Placed at y 600, the character is in the air, and the default counter allows all hundred
    // jumps.
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 600.0f));
    const std::size_t before = VqSound::sounds().size();
    for (int i = 0; i < 100; ++i) {
        character->jump();
        character->endJump();
    }
    // A count of 100 shows every jump ran, so the jump sound was asked for each time.
    EXPECT_EQ(character->jumpCount(), 100);
    // One frame passes before the count of live sounds is compared with the count before the
    // jumps.
    runFrames(1);
    EXPECT_EQ(VqSound::sounds().size(), before);
}

} // namespace
