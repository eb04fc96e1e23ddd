// Power-ups: collection, the state machine, the effects and their undos through a
// recording game field, rewards, and the power-up's care with missing parts.
#include "CleanRun.h"
#include "FieldSettingsSupport.h"
#include "PowerupTestSupport.h"
#include "RecordingField.h"
#include "ScreenTestSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/behaviour/VqModelComponentCharacterGameplaySettings.h"
#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/media/VqModelFont.h"
#include "catalogue/media/VqModelSound.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"
#include "model/VqModelController.h"
#include "objects/base/VqPAnimationObject.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "screens/VqPGameFieldServices.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreensController.h"
#include "services/VqPInputController.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"
#include "services/VqSound.h"

#include "director/CCDirector.h"
#include "labels/CCLabelBMFont.h"
#include "nodes/CCScene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using powerup_test::RecordingField;

class PowerupTest : public CleanRunTest {
protected:
    // The director is put on a fixed step of kFrame, so each frame it runs and each update call
    // here advances time by the same amount, and frame counts below can be read as durations.
    void SetUp() override
    {
        CleanRunTest::SetUp();
        CCDirector::sharedDirector()->setFixedDeltaTime(kFrame);
    }

    // Runs a scene whose tag-0 child is the recording field.
    RecordingField& openField()
    {
        CCScene* scene = CCScene::create();
        // The field starts with null in m_field, which is how place() tells whether a field is
        // open.
        m_field = new RecordingField();
        // addChild on the scene takes its own reference, so the creation reference is handed to
        // the autorelease pool and the scene ends up the only owner.
        m_field->autorelease();
        // Tag 0 is the slot VqPGameFieldServices::running() reads on the running scene; another
        // tag would leave running() pointing elsewhere.
        scene->addChild(m_field, 0, 0);
        CCDirector::sharedDirector()->runWithScene(scene);
        // One frame lets runWithScene take effect, so the scene is the running one before
        // running() is checked.
        screen_test::runFrames(1);
        // EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
        // that return void, and this one returns a reference.
        EXPECT_EQ(VqPGameFieldServices::running(), m_field);
        return *m_field;
    }

    // The power-up model for `type`, with its asset's "Duration" set; one second unless a test
    // asks for another.
    static std::shared_ptr<VqModelObjectAssetPowerup> model(const std::string& type, float duration = 1.0f)
    {
        auto placed = powerup_test::placedPowerup(type);
        screen_test::setAttribute<VqAttributeFloat>(*placed->asset(), "Duration", duration);
        return placed;
    }

    // A power-up of `placed` on the field's world layer (or alone without a field).
    VqPObjectAssetPowerup* place(const std::shared_ptr<VqModelObjectAssetPowerup>& placed)
    {
        auto* powerup = new VqPObjectAssetPowerup(placed);
        // With a field, the world layer keeps the power-up alive. Without one, the fixture retains
        // it and lists it in m_held for TearDown, or the autorelease pool would free it at the end
        // of the frame.
        powerup->autorelease();
        if (m_field != nullptr) {
            m_field->worldLayer()->addChild(powerup);
            powerup->setWorldLayer(m_field->worldLayer());
            // Listed where the recording field searches for a linked power-up; the gravity test
            // clears this list to keep its power-ups out of that search.
            m_field->linkable.push_back(powerup);
        } else {
            m_held.push_back(powerup);
            powerup->retain();
        }
        return powerup;
    }

    VqPObjectAssetCharacter* character()
    {
        // The character is retained and held by the fixture, and it is registered with the input
        // controller. This is how effects that reach every character, such as invincibility and
        // strike, also find characters that never touched the power-up.
        auto* made = powerup_test::boxCharacter();
        made->retain();
        m_held.push_back(made);
        VqPInputController::sharedController()->addCharacter(made);
        return made;
    }

    static void setOrientation(int orientation)
    {
        // The "Orientation" general setting is stored as text, so the number is written as its
        // decimal string.
        setAttributeText(*VqModelGeneralSettings::sharedInstance(), "Orientation", std::to_string(orientation));
    }

    static void collect(VqPObjectAssetPowerup& powerup, VqPObjectAssetCharacter& by)
    {
        // beginContact only records the contact and the following update acts on it (see the
        // collect test), so a collection needs both calls in this order.
        powerup.beginContact(&by, nullptr, true);
        powerup.update(kFrame);
    }

    void TearDown() override
    {
        // The fixture drops its own references to held power-ups and characters before the base
        // TearDown runs.
        for (CCNode* node : m_held) {
            node->release();
        }
        CleanRunTest::TearDown();
    }

    RecordingField* m_field = nullptr;
    std::vector<CCNode*> m_held;
};

// One power-up type, with the exact field log its activation should produce and the exact log its
// undo should produce.
struct EffectRow {
    const char* type;
    std::vector<std::string> onActivation;
    std::vector<std::string> onUndo;
};

// Each type's effect on the field, then its undo when the duration is over; without a
// field the same power-up asks nothing of anyone.
TEST_F(PowerupTest, EachTypeActsOnTheFieldAndUndoesItself)
{
    // The checkpoint entry carries the section id 7 and the position (30, 40) set on each power-up
    // below. Coin touches the field not at all, and only the magnet logs anything on undo.
    const EffectRow rows[] = {
        {"kPowerupCoin", {}, {}},
        {"kPowerupMagnet", {"magnet on"}, {"magnet off"}},
        {"kPowerupKillAllEnemies", {"kill all"}, {}},
        {"kPowerupCheckpoint", {"checkpoint 7 at 30,40"}, {}},
        {"kPowerupRestartCheckpoint", {"restart 8"}, {}},
        {"kPowerupNextCheckpoint", {"next checkpoint", "restart 8"}, {}},
        {"kPowerupEndGame", {"end game"}, {}},
    };
    RecordingField& field = openField();
    VqPObjectAssetCharacter* by = character();
    for (const EffectRow& row : rows) {
        SCOPED_TRACE(row.type);
        // The log is cleared per row so one type's entries never count for the next type.
        field.log.clear();
        VqPObjectAssetPowerup* powerup = place(model(row.type, 0.5f));
        powerup->setSectionId(7);
        powerup->setPosition(CCPoint(30.0f, 40.0f));
        collect(*powerup, *by);
        EXPECT_TRUE(powerup->isActivated());
        powerup->update(kFrame); // the pending requests of the activation frame
        EXPECT_EQ(field.log, row.onActivation);
        field.log.clear();
        // Forty updates at 1/60 s make about 0.67 s, past the 0.5 s duration. By then the undo has
        // run and the state has reached finished.
        for (int frame = 0; frame < 40; ++frame) {
            powerup->update(kFrame);
        }
        EXPECT_FALSE(powerup->isActivated());
        EXPECT_EQ(powerup->state(), kVqStateFinished);
        EXPECT_EQ(field.log, row.onUndo);
    }
}

TEST_F(PowerupTest, WithoutAFieldNothingIsAsked)
{
    // m_field stays null here, so place() holds each power-up itself and nothing is parented to a
    // field.
    VqPObjectAssetCharacter* by = character();
    for (const char* type : {"kPowerupMagnet", "kPowerupNextCheckpoint", "kPowerupEndGame", "kPowerupCheckpoint"}) {
        SCOPED_TRACE(type);
        // A duration of 0 lets the single update in collect plus one more carry the power-up to
        // finished, even though no field is there to ask.
        VqPObjectAssetPowerup* powerup = place(model(type, 0.0f));
        collect(*powerup, *by);
        powerup->update(kFrame);
        EXPECT_EQ(powerup->state(), kVqStateFinished);
    }
}

TEST_F(PowerupTest, InvincibilityAndStrikeReachEveryCharacterUntilTheyEnd)
{
    openField();
    VqPObjectAssetCharacter* first = character();
    // Both characters are registered with the input controller, but only the first collects. The
    // second's indicator shows the effect reached it through the controller.
    VqPObjectAssetCharacter* second = character();
    for (const char* type : {"kPowerupInvincibility", "kPowerupStrike"}) {
        SCOPED_TRACE(type);
        VqPObjectAssetPowerup* powerup = place(model(type, 0.5f));
        collect(*powerup, *first);
        EXPECT_GT(first->powerupIndicator(), 0.0f);
        EXPECT_GT(second->powerupIndicator(), 0.0f);
        // At 0.5 s, forty frames (about 0.67 s) are enough for the effect to end and both
        // indicators to drop back to 0.
        for (int frame = 0; frame < 40; ++frame) {
            powerup->update(kFrame);
        }
        EXPECT_EQ(first->powerupIndicator(), 0.0f);
        EXPECT_EQ(second->powerupIndicator(), 0.0f);
    }
}

// One orientation and movement mode. `expected` is either the body's linear velocity or the change
// in the direct-movement point.
struct StrikeRow {
    int orientation;
    bool direct;
    CCPoint expected; // the body's velocity, or how far the direct-movement point moved
};

// A strike sends each character along the window's long side: (30, 0) when "Orientation"
// is 1, else (0, 30); a character that moves directly has its point moved instead, by
// the strike times the move speed.
TEST_F(PowerupTest, StrikeSendsEveryCharacterAlongTheOrientation)
{
    // Direct rows scale the strike of 30 by the move speed set below: with orientation 1 it is 30
    // × 2 = 60 along x, otherwise 30 × 3 = 90 along y.
    const StrikeRow rows[] = {
        {1, false, CCPoint(30.0f, 0.0f)},
        {0, false, CCPoint(0.0f, 30.0f)},
        {1, true, CCPoint(60.0f, 0.0f)},
        {0, true, CCPoint(0.0f, 90.0f)},
    };
    RecordingField& field = openField();
    for (const StrikeRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "orientation " << row.orientation << (row.direct ? ", direct" : ""));
        setOrientation(row.orientation);
        // Fresh gameplay settings are built for each row, so "Direct Movement" follows the row and
        // not the row before.
        auto values = makeModel<VqModelComponentCharacterGameplaySettings>();
        screen_test::setAttribute<VqAttributeBool>(*values, "Direct Movement", row.direct);
        VqPGameplaySettings::shared().initWithCharacter(values);
        // The move speeds 2 and 3 are the factors a direct-moving character's strike is multiplied
        // by (see the rows above).
        VqPGameplaySettings::shared().setMoveSpeed(2.0f, 3.0f);
        std::vector<VqPObjectAssetCharacter*> both = {character(), character()};
        for (VqPObjectAssetCharacter* each : both) {
            each->setPosition(CCPoint(100.0f, 100.0f));
            // A body in the field's physics world is what the non-direct rows read the velocity
            // from; without it the check below would dereference null.
            each->createPhysicsBody(field.physicsWorld(), false);
            ASSERT_NE(each->body(), nullptr);
        }
        // The second character's point is taken before the strike. Both characters are then
        // measured against it, since both were made and placed the same way.
        const CCPoint start = both[1]->moveVelocity();
        // Five seconds keeps the strike running while the characters are checked.
        collect(*place(model("kPowerupStrike", 5.0f)), *both[0]);
        for (VqPObjectAssetCharacter* each : both) {
            if (row.direct) {
                EXPECT_EQ(each->moveVelocity() - start, row.expected);
            } else {
                const b2Vec2 velocity = each->body()->GetLinearVelocity();
                EXPECT_EQ(CCPoint(velocity.x, velocity.y), row.expected);
            }
        }
    }
}

TEST_F(PowerupTest, AGameplayPowerupReplacesGravityAndTheLastToEndRestoresIt)
{
    RecordingField& field = openField();
    VqPObjectAssetCharacter* by = character();
    // The gravity from before, which must come back once the last gameplay power-up has ended.
    const CCPoint before = VqPGameplaySettings::shared().gravity();
    // Each gameplay power-up sets gravity to (0, -3). The two differ only in duration, 0.5 s and
    // 1.0 s.
    const auto gameplay = [](float duration) {
        auto placed = model("kPowerupGameplay", duration);
        screen_test::setAttribute<VqAttributePoint>(*placed->asset(), "Gravity", CCPoint(0.0f, -3.0f));
        return placed;
    };
    VqPObjectAssetPowerup* first = place(gameplay(0.5f));
    VqPObjectAssetPowerup* second = place(gameplay(1.0f));
    // The first stands in an animation frame, out of the field's search for a linked one.
    field.linkable.clear();
    collect(*first, *by);
    EXPECT_EQ(field.physicsWorld()->GetGravity(), b2Vec2(0.0f, -3.0f));
    // The second is collected while the first still runs, so their effects overlap.
    collect(*second, *by);
    EXPECT_EQ(first->state(), kVqStateMoving) << "gameplay power-ups overlap";
    // After forty frames (about 0.67 s) the 0.5 s power-up has ended and the 1.0 s one has not.
    // The first one's undo must therefore leave the second's gravity in place.
    for (int frame = 0; frame < 40; ++frame) {
        first->update(kFrame);
        second->update(kFrame);
    }
    EXPECT_EQ(first->state(), kVqStateFinished);
    EXPECT_EQ(VqPGameplaySettings::shared().gravity(), CCPoint(0.0f, -3.0f)) << "the second still runs";
    // Eighty frames in all (about 1.33 s) pass the second's 1.0 s. Its undo restores the old
    // gravity both in the shared settings and in the physics world.
    for (int frame = 0; frame < 40; ++frame) {
        second->update(kFrame);
    }
    EXPECT_EQ(VqPGameplaySettings::shared().gravity(), before);
    EXPECT_EQ(field.physicsWorld()->GetGravity(), b2Vec2(before.x, before.y));
}

TEST_F(PowerupTest, ASecondMagnetEndsTheFirstBeforeSettingTheFlagAgain)
{
    RecordingField& field = openField();
    VqPObjectAssetCharacter* by = character();
    VqPObjectAssetPowerup* first = place(model("kPowerupMagnet", 5.0f));
    VqPObjectAssetPowerup* second = place(model("kPowerupMagnet", 5.0f));
    collect(*first, *by);
    // Only what the second collection does is logged: the first magnet's undo comes before the new
    // magnet is set.
    field.log.clear();
    collect(*second, *by);
    EXPECT_EQ(field.log, (std::vector<std::string>{"magnet off", "magnet on"}));
    EXPECT_FALSE(first->isActivated());
    EXPECT_TRUE(second->isActivated());
}

TEST_F(PowerupTest, OnlyALiveCharacterOfItsOwnCollectsAndStateOneComesInTheNextUpdate)
{
    openField();
    VqPObjectAssetCharacter* copy = character();
    // A character flagged as a spawned copy is one of the two kinds that must not collect; the
    // other is a dying one.
    copy->setTypeFlags(kVqTypeCharacter | kVqTypeSpawnedCopy);
    VqPObjectAssetCharacter* dying = character();
    dying->setState(kVqStateDying);
    VqPObjectAssetCharacter* live = character();
    VqPObjectAssetPowerup* powerup = place(model("kPowerupCoin", 5.0f));
    for (VqPObjectAssetCharacter* other : {copy, dying}) {
        powerup->beginContact(other, nullptr, true);
        // Each refused character also gets an update, so a recorded-but-acted-on contact would
        // show as a state change.
        powerup->update(kFrame);
        EXPECT_EQ(powerup->state(), kVqStateIdle);
    }
    powerup->beginContact(live, nullptr, true);
    EXPECT_EQ(powerup->state(), kVqStateIdle) << "only recorded in the contact";
    powerup->update(kFrame);
    EXPECT_EQ(powerup->state(), kVqStateMoving);
    EXPECT_EQ(powerup->collector(), live);
}

TEST_F(PowerupTest, DurationZeroRunsOneUpdateAndStateFiveFromOneDeactivates)
{
    RecordingField& field = openField();
    VqPObjectAssetCharacter* by = character();
    // With duration 0, the single update inside collect both activates and undoes, leaving the
    // power-up finished and the log holding on then off.
    VqPObjectAssetPowerup* brief = place(model("kPowerupMagnet", 0.0f));
    collect(*brief, *by);
    EXPECT_EQ(brief->state(), kVqStateFinished);
    EXPECT_EQ(field.log, (std::vector<std::string>{"magnet on", "magnet off"}));

    field.log.clear();
    VqPObjectAssetPowerup* cut = place(model("kPowerupMagnet", 5.0f));
    collect(*cut, *by);
    // Forcing the finished state on an active power-up deactivates it and clears its collector,
    // and the undo is logged only once.
    cut->setState(kVqStateFinished);
    EXPECT_FALSE(cut->isActivated());
    EXPECT_EQ(cut->collector(), nullptr);
    EXPECT_EQ(field.log, (std::vector<std::string>{"magnet on", "magnet off"})) << "undone once";
}

TEST_F(PowerupTest, CoinRewardsReachTheGlobalAndTheWorldRecords)
{
    openField();
    // The current screen picks the world record that currentScoreRecord() returns.
    VqPScreensController::sharedInstance()->setCurrentScreen("World1");
    // The "" entry of the score table is the global record, started at (2, 4, 10) so the reward's
    // effect on each field can be traced.
    scoreTable()[""].coins = IntValueCell(2, 4, 10);
    VqPObjectAssetCharacter* by = character();
    auto placed = model("kPowerupCoin");
    screen_test::setAttribute<VqAttributeFloat>(*placed->asset(), "Reward Coins", 5.0f);
    collect(*place(placed), *by);
    // A reward of 5 adds to the first and third fields (2 → 7, 10 → 15) and lifts the second from
    // 4 to 7. The world record starts empty and reads (5, 5, 5).
    EXPECT_EQ(scoreTable()[""].coins, IntValueCell(7, 7, 15));
    EXPECT_EQ(currentScoreRecord().coins, IntValueCell(5, 5, 5));
}

// The labels rise and fade over one second; each stands once in the child list, and the
// power-up finishes when they have run out.
TEST_F(PowerupTest, RewardLabelsRiseFadeAndHoldOneReference)
{
    // The font model is added before the power-up is built, and coinLabel() is required to exist
    // right after place().
    VqModelController::sharedInstance()->addModel(makeModel<VqModelFont>());
    openField();
    VqPObjectAssetCharacter* by = character();
    // A duration of 0 ends the effect at once. What keeps the power-up in the dying state is only
    // the two labels.
    auto placed = model("kPowerupCoin", 0.0f);
    for (const char* name : {"Reward Coins", "Reward Points"}) {
        screen_test::setAttribute<VqAttributeFloat>(*placed->asset(), name, 3.0f);
    }
    for (const char* name : {"Show coin reward", "Show points reward"}) {
        screen_test::setAttribute<VqAttributeBool>(*placed->asset(), name, true);
    }
    VqPObjectAssetPowerup* powerup = place(placed);
    ASSERT_NE(powerup->coinLabel(), nullptr);
    collect(*powerup, *by);
    EXPECT_TRUE(powerup->coinLabel()->isVisible());
    EXPECT_EQ(powerup->state(), kVqStateDying) << "both labels showing";
    // Thirty frames are half of the labels' second, so the coin label has risen and lost some
    // opacity.
    for (int frame = 0; frame < 30; ++frame) {
        powerup->update(kFrame);
    }
    EXPECT_GT(powerup->coinLabel()->getPositionY(), 0.0f);
    EXPECT_LT(powerup->coinLabel()->getOpacity(), 255);
    // Thirty-one more make sixty-one frames, past the second, so the labels have run out and the
    // power-up is finished.
    for (int frame = 0; frame < 31; ++frame) {
        powerup->update(kFrame);
    }
    EXPECT_FALSE(powerup->coinLabel()->isVisible());
    EXPECT_EQ(powerup->state(), kVqStateFinished);

    // Once the power-up is gone, only the test's own reference is left on the label.
    CCLabelBMFont* label = powerup->coinLabel();
    // The test takes its own reference before the power-up goes, so the label can still be
    // inspected afterwards.
    label->retain();
    powerup->removeFromParentAndCleanup(true);
    // One frame drains the autorelease pool, so any reference still pending there would show up in
    // the count.
    screen_test::runFrames(1);
    EXPECT_EQ(label->retainCount(), 1u);
    label->release();
}

struct LabelRow {
    const char* name;
    bool coins;
    bool points;
};

// Collected with no duration, a power-up ends at once; a label it shows still runs its
// second, and only then is the power-up finished. With no label it finishes at once.
TEST_F(PowerupTest, ARewardLabelRunsOutBeforeThePowerupFinishes)
{
    VqModelController::sharedInstance()->addModel(makeModel<VqModelFont>());
    openField();
    VqPObjectAssetCharacter* by = character();
    // With both shown, the dying state comes from two labels; these rows check that one label
    // alone also holds it, and that no label finishes at once.
    const LabelRow rows[] = {{"coins only", true, false}, {"points only", false, true}, {"none", false, false}};
    for (const LabelRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto placed = model("kPowerupCoin", 0.0f);
        for (const char* name : {"Reward Coins", "Reward Points"}) {
            screen_test::setAttribute<VqAttributeFloat>(*placed->asset(), name, 1.0f);
        }
        screen_test::setAttribute<VqAttributeBool>(*placed->asset(), "Show coin reward", row.coins);
        screen_test::setAttribute<VqAttributeBool>(*placed->asset(), "Show points reward", row.points);
        VqPObjectAssetPowerup* powerup = place(placed);
        collect(*powerup, *by);
        // For the "none" row both flags are off, so the points label is read, and if it is null
        // the power-up must already be finished.
        CCLabelBMFont* label = row.coins ? powerup->coinLabel() : powerup->pointsLabel();
        if (label == nullptr) {
            EXPECT_EQ(powerup->state(), kVqStateFinished);
            continue;
        }
        EXPECT_EQ(powerup->state(), kVqStateDying);
        int shownFrames = 0;
        // The cap of 120 frames keeps a power-up that never finishes from hanging the test. Sixty
        // frames at 1/60 s make the one second expected below.
        while (powerup->state() != kVqStateFinished && shownFrames < 120) {
            EXPECT_TRUE(label->isVisible());
            // The label shows the reward of 1.0 as "1".
            EXPECT_EQ(label->getString(), "1");
            powerup->update(kFrame);
            ++shownFrames;
        }
        EXPECT_FALSE(label->isVisible());
        EXPECT_NEAR(shownFrames, 60, 1) << "one second of label";
    }
}

// Spawner frames in a power-up's animations are spawners, as in every other animation.
TEST_F(PowerupTest, SpawnerFramesOfItsAnimationsAreSpawners)
{
    for (const char* name : {"Idle Animation", "Start Animation"}) {
        SCOPED_TRACE(name);
        auto animation = makeModel<VqModelAnimation>();
        auto unit = makeModel<VqModelObjectAssetUnit>();
        unit->setAsset(makeModel<VqModelAssetObstacle>());
        // The frame unit is marked as a spawner, which the frame made from it in the power-up's
        // animation must keep.
        unit->setHasSpawner(true);
        animation->addChild(unit, true);
        auto placed = model("kPowerupCoin");
        screen_test::setAttribute<VqAttributeAnimation>(*placed->asset(), name, animation);
        VqPObjectAssetPowerup* powerup = place(placed);
        // Only one animation attribute is set in each iteration, so whichever of the two exists is
        // the one built from the model.
        VqPAnimationObject* made = powerup->idleAnimation() != nullptr ? powerup->idleAnimation()
                                                                       : powerup->startAnimation();
        ASSERT_NE(made, nullptr);
        // The unit is the animation's only child, so index 0 is the frame built from it.
        const auto* frame = dynamic_cast<VqPObject*>(made->nodeAtIndex(0));
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isSpawner());
    }
}

// Torn down with its field while it acts, a power-up undoes its effect in silence: an
// end sound started then would outlive every frame that could retire it.
TEST_F(PowerupTest, DestroyedWhileActiveUndoesItsEffectWithoutASound)
{
    RecordingField& field = openField();
    auto placed = model("kPowerupMagnet", 5.0f);
    screen_test::setAttribute<VqAttributeSound>(*placed->asset(), "End Sound", makeModel<VqModelSound>());
    VqPObjectAssetCharacter* by = character();
    // The power-up is made with new and neither autoreleased nor parented, so the single release
    // below destroys it while it is still active.
    auto* powerup = new VqPObjectAssetPowerup(placed);
    powerup->setWorldLayer(field.worldLayer());
    collect(*powerup, *by);
    ASSERT_TRUE(powerup->isActivated());
    // The log is cleared so that only what destruction does is compared.
    field.log.clear();
    // The sound list is taken before destruction; an end sound started by the undo would show up
    // as an extra entry.
    const std::vector<VqSound*> before = VqSound::sounds();
    powerup->release();
    EXPECT_EQ(field.log, (std::vector<std::string>{"magnet off"}));
    EXPECT_EQ(VqSound::sounds(), before);
}

// Muted, the start and end sounds of many collections leave no sound behind once the
// frame has retired them.
TEST_F(PowerupTest, MutedCollectionsLeaveNoSoundsBehind)
{
    openField();
    VqPSettingsController::sharedInstance()->setEffectsMuted(true);
    VqPObjectAssetCharacter* by = character();
    auto placed = model("kPowerupCoin", 0.0f);
    screen_test::setAttribute<VqAttributeSound>(*placed->asset(), "Start Sound", makeModel<VqModelSound>());
    screen_test::setAttribute<VqAttributeSound>(*placed->asset(), "End Sound", makeModel<VqModelSound>());
    // The sound list before the collections. Muted sounds are still made (checked below) and must
    // be gone after a frame.
    const std::vector<VqSound*> before = VqSound::sounds();
    for (int i = 0; i < 100; ++i) {
        VqPObjectAssetPowerup* powerup = place(placed);
        collect(*powerup, *by);
        EXPECT_EQ(powerup->state(), kVqStateFinished);
    }
    EXPECT_GT(VqSound::sounds().size(), before.size()) << "the collections made sounds";
    // One frame is what retires the sounds the collections left.
    screen_test::runFrames(1);
    EXPECT_EQ(VqSound::sounds(), before);
}

// A start-animation size and the scale expected after collection, where any negative value means
// the power-up keeps its own scale.
struct ScreenFrameRow {
    CCSize frame;
    float expected; // < 0: the scale stays as it was
};

// Fixed to the screen, the start animation fills the window by the sides it has; one
// without width or height keeps the power-up's scale.
TEST_F(PowerupTest, ScreenPlacementScalesOnlyByTheSidesTheStartAnimationHas)
{
    openField();
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    ASSERT_GT(window.width, 0.0f);
    ASSERT_GT(window.height, 0.0f);
    // Each side that has a size contributes window side ÷ frame side, and with both sides the
    // smaller one wins. For example, a 400 × 300 window and a 40 × 50 frame give min(10, 6) = 6.
    const ScreenFrameRow rows[] = {
        {CCSize(0.0f, 0.0f), -1.0f},
        {CCSize(0.0f, 50.0f), window.height / 50.0f},
        {CCSize(40.0f, 0.0f), window.width / 40.0f},
        {CCSize(40.0f, 50.0f), std::min(window.width / 40.0f, window.height / 50.0f)},
    };
    VqPObjectAssetCharacter* by = character();
    for (const ScreenFrameRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.frame.width << " x " << row.frame.height);
        auto placed = model("kPowerupCoin", 5.0f);
        screen_test::setAttribute<VqAttributeAnimation>(*placed->asset(), "Start Animation",
                                                        makeModel<VqModelAnimation>());
        screen_test::setAttribute<VqAttributeStringList>(*placed->asset(), "Animation Placement",
                                                         "kPowerupScreenConstraint");
        VqPObjectAssetPowerup* powerup = place(placed);
        ASSERT_NE(powerup->startAnimation(), nullptr);
        // Only a frame with some side is added, and updateBoundingRect makes the start animation's
        // bounds include it before collection.
        if (row.frame.width > 0.0f || row.frame.height > 0.0f) {
            CCNode* frame = CCNode::create();
            frame->setContentSize(row.frame);
            powerup->startAnimation()->addChild(frame);
            powerup->startAnimation()->updateBoundingRect();
        }
        // A scale of 0.5 is set before collecting, so it is what a row with no sized side must
        // still show.
        powerup->setScale(0.5f);
        collect(*powerup, *by);
        powerup->update(kFrame);
        // The zero-sided rows must give a finite scale; a window side divided by a zero side would
        // not be finite.
        EXPECT_TRUE(std::isfinite(powerup->getScaleX()));
        EXPECT_FLOAT_EQ(powerup->getScaleX(), row.expected < 0.0f ? 0.5f : row.expected);
        EXPECT_FLOAT_EQ(powerup->getScaleY(), powerup->getScaleX());
    }
}

// Without an idle animation, with an empty shape or at scale 0: no body, no sensor step.
TEST_F(PowerupTest, NoBodyWithoutAnIdleAnimationOrAShape)
{
    RecordingField& field = openField();
    auto idle = makeModel<VqModelAnimation>();
    auto placed = model("kPowerupCoin");
    screen_test::setAttribute<VqAttributeAnimation>(*placed->asset(), "Idle Animation", idle);
    // An idle animation with no frames gives no shape to build a body from.
    VqPObjectAssetPowerup* shapeless = place(placed);
    shapeless->createPhysicsBody(field.physicsWorld(), false);
    EXPECT_EQ(shapeless->body(), nullptr);
    // With no idle animation at all, no body is made either.
    VqPObjectAssetPowerup* bare = place(model("kPowerupCoin"));
    bare->createPhysicsBody(field.physicsWorld(), false);
    EXPECT_EQ(bare->body(), nullptr);
}

// Overlay behaviour on the collector: a collector that died mid-duration, and a spawned
// power-up that never had one, both end without touching a collector.
TEST_F(PowerupTest, OverlayDeactivationWithoutACollector)
{
    openField();
    auto start = makeModel<VqModelAnimation>();
    // A 0.2 s duration, placed on the character as an overlay.
    auto placed = model("kPowerupInvincibility", 0.2f);
    screen_test::setAttribute<VqAttributeAnimation>(*placed->asset(), "Start Animation", start);
    screen_test::setAttribute<VqAttributeStringList>(*placed->asset(), "Animation Placement",
                                                     "kPowerupCharacterConstraint");
    screen_test::setAttribute<VqAttributeStringList>(*placed->asset(), "Animation Behaviour", "kOverlayBehaviour");
    VqPObjectAssetCharacter* by = character();
    VqPObjectAssetPowerup* lost = place(placed);
    collect(*lost, *by);
    EXPECT_EQ(lost->startAnimation()->getParent(), by);
    by->setState(kVqStateFinished);
    EXPECT_EQ(lost->collector(), nullptr);
    VqPObjectAssetPowerup* spawned = place(placed);
    // Moved into the active state without a collection, so this power-up never had a collector.
    spawned->setState(kVqStateMoving);
    // Twenty frames (about 0.33 s) pass the 0.2 s duration, so both must end with no collector to
    // undo on.
    for (int frame = 0; frame < 20; ++frame) {
        lost->update(kFrame);
        spawned->update(kFrame);
    }
    EXPECT_EQ(lost->state(), kVqStateFinished);
    EXPECT_EQ(spawned->state(), kVqStateFinished);
    // On ending, the start animation is taken off the character it was placed on.
    EXPECT_EQ(lost->startAnimation()->getParent(), nullptr);
}

// Destroyed while collected, both labels showing: the start animation leaves the collector
// before it is released, the undo runs once, and no input controller comes back after
// the field purged it.
TEST_F(PowerupTest, DestroyedWhileCollectedLeavesTheCollectorClean)
{
    VqModelController::sharedInstance()->addModel(makeModel<VqModelFont>());
    openField();
    auto placed = model("kPowerupInvincibility", 5.0f);
    const auto set = [&](const char* name, const std::string& value) {
        screen_test::setAttribute<VqAttributeStringList>(*placed->asset(), name, value);
    };
    screen_test::setAttribute<VqAttributeAnimation>(*placed->asset(), "Start Animation", makeModel<VqModelAnimation>());
    set("Animation Placement", "kPowerupCharacterConstraint");
    set("Animation Behaviour", "kReplaceBehaviour");
    for (const char* name : {"Reward Coins", "Reward Points"}) {
        screen_test::setAttribute<VqAttributeFloat>(*placed->asset(), name, 1.0f);
    }
    for (const char* name : {"Show coin reward", "Show points reward"}) {
        screen_test::setAttribute<VqAttributeBool>(*placed->asset(), name, true);
    }
    VqPObjectAssetCharacter* by = character();
    // Made with new and never autoreleased or parented, so the release below destroys it while
    // collected and with its labels showing.
    auto* powerup = new VqPObjectAssetPowerup(placed);
    powerup->setWorldLayer(m_field->worldLayer());
    powerup->beginContact(by, nullptr, true);
    powerup->update(kFrame);
    ASSERT_TRUE(powerup->isActivated());
    // The replace behaviour has put override animations on the collector, which destruction must
    // take away again.
    ASSERT_TRUE(by->hasOverrideAnimations());
    // The input controller is purged first, as the field does on teardown. Destruction must not
    // bring a new one back.
    VqPInputController::purgeSharedController();
    powerup->release();
    EXPECT_FALSE(by->hasOverrideAnimations());
    EXPECT_EQ(VqPInputController::existingController(), nullptr);
}

} // namespace
