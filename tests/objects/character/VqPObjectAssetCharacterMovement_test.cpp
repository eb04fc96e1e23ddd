// The player character on a flat platform of a running field, driven by game actions:
// running, turning, jumping, landing, bouncing, leaning and direct movement.
#include "CharacterFieldSupport.h"

#include "catalogue/media/VqModelSound.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributePoint.h"
#include "model/VqMakeModel.h"
#include "objects/base/VqPhysicsUserData.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenScene.h"
#include "services/VqPInputController.h"
#include "services/VqSound.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_mouse_joint.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using character_test::CharacterFieldTest;

// Tests here set asset values with setValue before calling standing() or startFlatField(); the
// only exception is the death-fall loop, which keeps its field across rows.
class CharacterMovement : public CharacterFieldTest {
protected:
    // A character standing on the platform after it has settled.
    VqPObjectAssetCharacter* standing()
    {
        startFlatField();
        VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 140.0f));
        // Forty frames let a character dropped at y 140 settle on the platform; the EXPECT only
        // records a failure, so the character is returned either way.
        runFrames(40);
        EXPECT_TRUE(character->isOnGround());
        return character;
    }

    // Each row of a table runs on a fixture of its own.
    void freshFixture()
    {
        // Running the fixture's own TearDown and SetUp by hand gives each table row a fresh field
        // and asset, so values set for one row don't leak into the next.
        TearDown();
        SetUp();
    }
};

TEST_F(CharacterMovement, RunningIsClampedByTheMoveSpeed)
{
    // The x of Max Speed, 5, is the cap in metres a second that the peak velocity below is
    // compared with.
    setValue<VqAttributePoint>("Max Speed", CCPoint(5.0f, 0.0f));
    VqPObjectAssetCharacter* character = standing();
    const float start = character->getPosition().x;
    press(kVqActionMoveRight);
    // The state turns to moving as soon as the action is pressed, before any frame runs.
    EXPECT_EQ(character->state(), kVqStateMoving);
    float fastest = 0.0f;
    // The peak is taken over sixty single frames because the velocity is only capped frame by
    // frame, not held at a fixed value.
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        fastest = std::fmax(fastest, character->body()->GetLinearVelocity().x);
    }
    EXPECT_NEAR(fastest, 5.0f, 1e-3f) << "each frame's push is cut to the move speed";
    // At most five metres a second for a second, at 20 points a metre, less the
    // platform's friction.
    EXPECT_GT(character->getPosition().x - start, 20.0f);
    EXPECT_LE(character->getPosition().x - start, 100.0f);
    // Releasing the move action returns the state to idle at once.
    release(kVqActionMoveRight);
    EXPECT_EQ(character->state(), kVqStateIdle);
}

// A stick at rest drifts a little: only a tenth of a full push turns the character.
TEST_F(CharacterMovement, TheImageTurnsPastATenthOfAPushAndKeepsItsFixture)
{
    setValue<VqAttributeBool>("Image Direction", true);
    VqPObjectAssetCharacter* character = standing();
    // Starting with the image facing left means the first small rightward push must leave it
    // facing left.
    character->setScaleX(-1.0f);
    const struct {
        float x;
        float scale;
    } cases[] = {{0.05f, -1.0f}, {0.2f, 1.0f}, {-0.05f, 1.0f}, {-0.2f, -1.0f}, {0.0f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        character->setMoveDirection(CCPoint(c.x, 0.0f));
        EXPECT_EQ(character->getScaleX(), c.scale);
        // After any turn the body must still carry exactly one non-sensor fixture with the same
        // filter values, whose physics owner is the character.
        const b2Fixture* fixture = character->body()->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_EQ(fixture->GetNext(), nullptr);
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0002);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0001);
        EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
        EXPECT_FALSE(fixture->IsSensor());
        EXPECT_EQ(physicsOwner(const_cast<b2Fixture*>(fixture)), character);
    }
    // A hundred alternating full pushes each flip the image, so a fixture would pile up on every
    // flip if the old one were kept.
    for (int flip = 0; flip < 100; ++flip) {
        character->setMoveDirection(CCPoint(flip % 2 == 0 ? 1.0f : -1.0f, 0.0f));
    }
    EXPECT_EQ(character->body()->GetFixtureList()->GetNext(), nullptr) << "each flip replaced the fixture";
}

TEST_F(CharacterMovement, JumpsCountUpToTheCounterAndMayNeedTheGround)
{
    // Traced rows: a counter of 2 in the air allows two jumps and refuses the third; a counter of
    // 0 means no limit; from-ground refuses air jumps until one is taken from the ground, then
    // allows one more; a zero up force counts nothing.
    const struct {
        const char* name;
        float counter;
        bool fromGround;
        CCPoint force;
        bool startOnGround;
        int presses;
        int expectedCount;
    } cases[] = {
        {"two in the air, the third refused", 2.0f, false, {0, 5}, false, 3, 2},
        {"no limit", 0.0f, false, {0, 5}, false, 4, 4},
        {"from the ground: none in the air", 2.0f, true, {0, 5}, false, 2, 0},
        {"from the ground: then one more in the air", 2.0f, true, {0, 5}, true, 3, 2},
        {"no up force: nothing at all", 2.0f, false, {0, 0}, true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Asset values are set after freshFixture and before startFlatField, so each row's
        // character is built from its own values.
        freshFixture();
        setValue<VqAttributeFloat>("Jump Counter", c.counter);
        setValue<VqAttributeBool>("Jump From Ground", c.fromGround);
        setValue<VqAttributePoint>("Jump Force", c.force);
        startFlatField();
        // A start at y 600 is well above the platform; two frames there leave it still falling,
        // while forty frames at y 140 let it land.
        VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, c.startOnGround ? 140.0f : 600.0f));
        runFrames(c.startOnGround ? 40 : 2);
        // This checks the row's starting condition, so a miscount below can't come from the wrong
        // start.
        ASSERT_EQ(character->isOnGround(), c.startOnGround);
        for (int press = 0; press < c.presses; ++press) {
            // Each press is a jump followed at once by endJump, with one frame between presses.
            character->jump();
            character->endJump();
            runFrames(1);
        }
        EXPECT_EQ(character->jumpCount(), c.expectedCount);
    }
}

TEST_F(CharacterMovement, AHeldJumpPushesUntilItsTimeoutAndAReleaseEndsItAtOnce)
{
    // An up force of 8 is used with a timeout of 0.25 s for how long a held jump keeps pushing.
    setValue<VqAttributePoint>("Jump Force", CCPoint(0.0f, 8.0f));
    setValue<VqAttributeFloat>("Jump Timeout", 0.25f);
    VqPObjectAssetCharacter* character = standing();
    press(kVqActionJump);
    EXPECT_EQ(character->state(), kVqStateJumping);
    // At a sixtieth of a second a frame, 14 frames are about 0.233 s, under the 0.25 s timeout, so
    // the jump is still held.
    runFrames(14);
    EXPECT_TRUE(character->isJumpHeld());
    EXPECT_FALSE(character->isOnGround());
    // Two more frames make about 0.267 s, past the timeout, so the hold ends without any release.
    runFrames(2);
    EXPECT_FALSE(character->isJumpHeld()) << "a quarter of a second has passed";
    release(kVqActionJump);

    // The release above came after the hold had already ended; 120 frames give the character time
    // to land for the second check.
    runFrames(120);
    ASSERT_TRUE(character->isOnGround());
    press(kVqActionJump);
    runFrames(3);
    // Released after only 3 frames, far short of the timeout, the hold must end at once.
    release(kVqActionJump);
    EXPECT_FALSE(character->isJumpHeld());
}

TEST_F(CharacterMovement, LandingResetsTheCountAndPlaysTheGroundCollisionSound)
{
    // Landing is detected by this model appearing among the live sounds.
    auto sound = makeModel<VqModelSound>();
    screen_test::setAttribute<VqAttributeSound>(*asset, "Ground Collision", sound);
    // A counter of 3 allows the two air jumps below.
    setValue<VqAttributeFloat>("Jump Counter", 3.0f);
    startFlatField();
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 400.0f));
    runFrames(2);
    character->jump();
    character->endJump();
    character->jump();
    character->endJump();
    EXPECT_EQ(character->jumpCount(), 2);
    bool played = false;
    // The live sounds are scanned every frame until landing, since only the sounds alive at that
    // moment can be seen.
    for (int frame = 0; frame < 120 && !character->isOnGround(); ++frame) {
        runFrames(1);
        for (const VqSound* live : VqSound::sounds()) {
            played = played || live->model() == sound;
        }
    }
    EXPECT_TRUE(character->isOnGround());
    // Landing resets the count from 2 to 0.
    EXPECT_EQ(character->jumpCount(), 0);
    EXPECT_TRUE(played);
    EXPECT_EQ(character->state(), kVqStateIdle);
}

TEST_F(CharacterMovement, ABounceForceThrowsTheCharacterUpOnLanding)
{
    // A bounce of 12 upward is expected as the peak vertical velocity after the first landing,
    // within 1.
    setValue<VqAttributePoint>("Bounce Force", CCPoint(0.0f, 12.0f));
    startFlatField();
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 200.0f));
    float highestAfterLanding = 0.0f;
    bool landed = false;
    for (int frame = 0; frame < 120; ++frame) {
        runFrames(1);
        // Once landed, the flag stays set, so the peak keeps counting through the bounce that
        // follows.
        landed = landed || character->isOnGround();
        if (landed) {
            highestAfterLanding = std::fmax(highestAfterLanding, character->body()->GetLinearVelocity().y);
        }
    }
    EXPECT_TRUE(landed);
    EXPECT_NEAR(highestAfterLanding, 12.0f, 1.0f);
}

TEST_F(CharacterMovement, LeaningTurnsTheBodyAndTheDragSlowsItOnceReleased)
{
    // Both lean forces are 0.5; the expected spin of 2 after four frames is the 0.5 lean force
    // over four frames.
    setValue<VqAttributeFloat>("Left Lean Force", 0.5f);
    setValue<VqAttributeFloat>("Right Lean Force", 0.5f);
    setValue<VqAttributeFloat>("Rotation Drag", 0.5f);
    startFlatField();
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 600.0f));
    press(kVqActionRotateLeft);
    runFrames(4);
    const float turning = character->body()->GetAngularVelocity();
    EXPECT_NEAR(turning, 2.0f, 0.1f);
    // A positive angle is a counter-clockwise turn in Box2D, which is what rotate left gives.
    EXPECT_GT(character->body()->GetAngle(), 0.0f);
    release(kVqActionRotateLeft);
    runFrames(1);
    // One frame of Rotation Drag 0.5 after the release halves the spin, from about 2 to about 1.
    EXPECT_NEAR(character->body()->GetAngularVelocity(), turning * 0.5f, 0.1f);

    // A lean adds nothing while the body already spins fast the other way.
    character->body()->SetAngularVelocity(-6.0f);
    press(kVqActionRotateLeft);
    runFrames(1);
    // The exact −6 shows that the lean adds nothing and that no drag acts on the body while the
    // lean is held.
    EXPECT_FLOAT_EQ(character->body()->GetAngularVelocity(), -6.0f);
}

TEST_F(CharacterMovement, InDirectMovementTheSpringFollowsThePointAndNoRayIsCast)
{
    setValue<VqAttributeBool>("Direct Movement", true);
    setValue<VqAttributePoint>("Max Speed", CCPoint(4.0f, 4.0f));
    startFlatField();
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 120.0f));
    // In direct movement the character is pulled by a Box2D mouse joint whose target is held by a
    // static anchor body.
    ASSERT_NE(character->spring(), nullptr);
    ASSERT_NE(character->springAnchor(), nullptr);
    EXPECT_EQ(character->springAnchor()->GetType(), b2_staticBody);
    EXPECT_GT(character->spring()->GetStiffness(), 0.0f);
    EXPECT_GT(character->spring()->GetDamping(), 0.0f);

    field->inputController()->joystickMoved(1.0f, 1.0f);
    // The joystick turns into a target point: 300 plus a full push of 1 times the Max Speed x of 4
    // gives 304.
    EXPECT_EQ(character->moveVelocity().x, 304.0f);
    EXPECT_EQ(character->state(), kVqStateMoving);
    // Setting the target directly to (360, 300) must bring the body there within 2 points in sixty
    // frames.
    character->setMoveVelocity(CCPoint(360.0f, 300.0f));
    runFrames(60);
    EXPECT_NEAR(character->getPosition().x, 360.0f, 2.0f);
    EXPECT_NEAR(character->getPosition().y, 300.0f, 2.0f);
    EXPECT_FALSE(character->isOnGround()) << "never lands by its own rays";
    const b2AABB box = character->physicsBounds();
    // The bounds are in metres: the centre (lower + upper) / 2 times 20 points a metre is (lower +
    // upper) × 10.
    EXPECT_NEAR((box.lowerBound.x + box.upperBound.x) * 10.0f, 360.0f, 1.0f);

    // Turning movement off drops the spring's max force to 0, and turning it back on restores
    // 10000.
    character->setMovementEnabled(false);
    EXPECT_EQ(character->spring()->GetMaxForce(), 0.0f);
    character->setMovementEnabled(true);
    EXPECT_EQ(character->spring()->GetMaxForce(), 10000.0f);
}

// Box2D aborts on a ray it cannot cast: a threshold that is no finite number never
// reaches it, the default takes its place and the character lands.
TEST_F(CharacterMovement, AGroundThresholdThatIsNotFiniteTakesTheDefault)
{
    setValue<VqAttributeFloat>("Ground Threshold", std::numeric_limits<float>::quiet_NaN());
    startFlatField();
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 140.0f));
    runFrames(30);
    // The gameplay settings report the default of 0.01 in place of the NaN.
    EXPECT_EQ(VqPGameplaySettings::shared().jumpGroundThreshold(), 0.01f);
    EXPECT_TRUE(character->isOnGround());
}

// Box2D aborts on a ray from or to a point that is no number: a body that went NaN (a
// hostile velocity, say) casts no ground ray and stands on nothing.
TEST_F(CharacterMovement, ABodyThatIsNoLongerANumberCastsNoGroundRay)
{
    VqPObjectAssetCharacter* character = standing();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // updateGroundContact is called directly, so the ground check runs on the NaN position without
    // a world step.
    character->body()->SetTransform(b2Vec2(kNaN, kNaN), 0.0f);
    character->updateGroundContact();
    EXPECT_FALSE(character->isOnGround());
}

// Spawners and objects that are both character and unit never hold the character up.
TEST_F(CharacterMovement, ContactsWithSpawnersAndCharacterUnitsAreSwitchedOff)
{
    // Each row changes only the platform, so whether it holds the character depends only on its
    // spawner flag and type flags.
    const struct {
        const char* name;
        bool spawner;
        int typeFlags;
        bool holds;
    } cases[] = {
        {"a platform", false, kVqTypeUnit, true},
        {"a spawner", true, kVqTypeUnit, false},
        {"a character unit", false, kVqTypeCharacter | kVqTypeUnit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshFixture();
        // The platform returned by startFlatField is changed before the character is placed on it.
        character_test::Platform* platform = startFlatField();
        ASSERT_NE(platform, nullptr);
        platform->setSpawner(c.spawner);
        platform->setTypeFlags(c.typeFlags);
        VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 140.0f));
        runFrames(40);
        // The character starts at y 140; after forty frames, a y above 100 means the platform held
        // it, and a lower y means it fell through.
        EXPECT_EQ(character->getPosition().y > 100.0f, c.holds);
    }
}

// A plain character deals no damage; one under power-ups defeats an enemy it touches.
TEST_F(CharacterMovement, TouchingAnEnemyHurtsItOnlyUnderPowerups)
{
    // The platform doubles as the enemy and is set to be destroyed on collision.
    character_test::Platform* enemy = startFlatField();
    ASSERT_NE(enemy, nullptr);
    enemy->setTypeFlags(kVqTypeUnit);
    enemy->setDestroyType(VqPObjectAsset::kDestroyCollision);
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 140.0f));
    // beginContact is called directly with no fixture, so no frame or physics contact is involved.
    character->beginContact(enemy, nullptr, true);
    EXPECT_FALSE(enemy->isKilled());
    // The enemy itself is added as the power-up, so the second contact differs from the first only
    // by that.
    character->addPowerup(enemy);
    character->beginContact(enemy, nullptr, true);
    EXPECT_TRUE(enemy->isKilled());
}


} // namespace
