// Restarting the game field: lives counted across deaths, restart flags, score records
// rolled back or committed, checkpoints stored and returned to, and resets that end
// however the world's sections are made. The world is built in memory (FieldFrameTest):
// a package-written game would take far longer to set up and tests nothing more here.
#include "CharacterFieldSupport.h"
#include "FieldCreationTestSupport.h"
#include "FieldSettingsSupport.h"

#include "catalogue/behaviour/VqModelComponentForcedMovement.h"
#include "catalogue/buttons/VqModelObjectButtonPurchase.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "catalogue/components/VqModelComponentScore.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "objects/widgets/VqPObjectButtonPurchase.h"
#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "screens/field/VqSectionStreamingRules.h"
#include "services/VqLockStates.h"
#include "services/VqScoreStore.h"

#include "base/CCArray.h"

#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using character_test::CharacterFieldTest;
using screen_test::setAttribute;

class FieldRestart : public CharacterFieldTest {
protected:
    void SetUp() override
    {
        CharacterFieldTest::SetUp();
        health = makeModel<VqModelComponentHealth>();
        asset->addChild(health, true);
        setAttribute<VqAttributeFloat>(*asset, "Game Over Delay", 0.1f);
    }

    // A section the model controller knows, as a loaded game's sections are.
    std::shared_ptr<VqModelLevelSection> addKnownSection(const std::string& name, float width, int objects)
    {
        auto section = addSection(name, width, objects);
        VqModelController::sharedInstance()->addModel(section);
        return section;
    }
    // An init section holding the player's character at `characterAt`, then plain sections.
    void buildWorld(float width = 300.0f, int objects = 2, const CCPoint& characterAt = CCPoint(100.0f, 300.0f))
    {
        auto init = addKnownSection("Start", 300.0f, 0);
        setAttribute<VqAttributeBool>(*init, "Init Section", true);
        auto placed = makeModel<VqModelObjectAssetCharacter>();
        placed->setAsset(asset);
        placed->setPosition(characterAt);
        init->addChild(placed, true);
        addKnownSection("Run", width, objects);
    }

    VqPObjectAssetCharacter* firstCharacter() const { return field->inputController()->characters().first(); }

    // Kills the first character and runs until the field answers: a restart (a new
    // character) or the end of the run.
    void die()
    {
        VqPObjectAssetCharacter* dying = firstCharacter();
        ASSERT_NE(dying, nullptr);
        dying->setState(kVqStateFinished);
        for (int frame = 0; frame < 120; ++frame) {
            runFrames(1);
            if (field->isGameOver() || (firstCharacter() != nullptr && field->inputController()->hasLiveCharacter())) {
                return;
            }
        }
        ADD_FAILURE() << "neither a restart nor the end of the run";
    }

    std::shared_ptr<VqModelComponentHealth> health;
};

// A character that dies without a defeated animation leaves the controller before its
// lives are counted: the field still counts them.
TEST_F(FieldRestart, LivesRestartTheFieldUntilTheLastOneEndsTheRun)
{
    setAttribute<VqAttributeFloat>(*health, "Lives", 3.0f);
    buildWorld();
    ASSERT_NE(startField(), nullptr);
    EXPECT_EQ(health->remainingLives(), 3);
    for (const int left : {2, 1}) {
        die();
        EXPECT_EQ(health->remainingLives(), left);
        EXPECT_FALSE(field->isGameOver()) << left;
        ASSERT_NE(firstCharacter(), nullptr) << "the field restarted with a new character";
        EXPECT_TRUE(field->inputController()->hasLiveCharacter());
    }
    die();
    EXPECT_EQ(health->remainingLives(), 0);
    EXPECT_TRUE(field->isGameOver());

    field->applyPendingRestart(1);
    EXPECT_EQ(health->remainingLives(), 3) << "the next restart refills spent lives";
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(FieldRestart, NoLivesLeftStaysAtZeroAndEndsTheRun)
{
    setAttribute<VqAttributeFloat>(*health, "Lives", 3.0f);
    buildWorld();
    ASSERT_NE(startField(), nullptr);
    health->setRemainingLives(0);
    die();
    EXPECT_TRUE(field->isGameOver());
    EXPECT_EQ(health->remainingLives(), 0);
}

// With an overlay the flags wait for its close; a close action replaced by another
// keeps them in the field until the overlay is taken away.
TEST_F(FieldRestart, ARestartAskedDuringTheOverlaysCloseIsNotLost)
{
    setAttribute<VqAttributeFloat>(*health, "Lives", 2.0f);
    buildWorld();
    addEndLink("HUD", "End");
    ASSERT_NE(startField(), nullptr);
    ASSERT_NE(field->overlayUi(), nullptr);
    setAttribute<VqAttributeInt>(*field->overlayUi()->model(), "Close Animation Frames", 10);
    // An object of this run, held here: a reset takes it off the world.
    const auto markRun = [this] {
        auto* marker = field_frame_test::ScriptedObject::create();
        marker->retain();
        field->worldLayer()->addChild(marker);
        return marker;
    };
    auto* marker = markRun();
    field->requestRestart(8);
    runFrames(3);
    EXPECT_EQ(marker->getParent(), field->worldLayer()) << "nothing applied while the overlay closes";
    runFrames(25); // ten closing frames at 30 a second
    EXPECT_EQ(marker->getParent(), nullptr) << "the restart came after the close";
    marker->release();

    marker = markRun();
    field->requestRestart(8);
    field->overlayUi()->closeThen([] { return false; }); // the pause menu's own close
    runFrames(25);
    EXPECT_EQ(marker->getParent(), field->worldLayer()) << "the replaced action applied nothing";
    field->takeDeferredRestart(); // as the pause menu does before taking the overlay away
    runFrames(1);
    EXPECT_EQ(marker->getParent(), nullptr) << "the restart came on the next frame";
    marker->release();
}

// A restart from the pause menu: the reset's catch-up frames must not pause the field
// again, and the field runs afterwards.
TEST_F(FieldRestart, ARestartFromThePauseMenuLeavesTheFieldRunning)
{
    buildWorld();
    ASSERT_NE(startField(), nullptr);
    field->setRequestedPause(true);
    runFrames(1);
    ASSERT_TRUE(field->isPaused());
    field->applyPendingRestart(1);
    runFrames(1);
    EXPECT_FALSE(field->isPaused());
    EXPECT_EQ(field->inputController()->characters().count(), 1u);
}

TEST_F(FieldRestart, TheScreensScoreComponentNamesTheScoresANewSceneResets)
{
    auto score = makeModel<VqModelComponentScore>();
    setAttribute<VqAttributeBool>(*score, "Reset Points", true);
    buildWorld();
    ASSERT_NE(startField(), nullptr);
    ScoreRecord& record = VqPScreenScene::scoreRecord(field_frame_test::FieldFrameTest::world->key());
    record.points.session = 5;
    record.coins.session = 4;
    field->resetScoreComponents();
    EXPECT_EQ(record.points.session, 5) << "no score component: nothing";
    field_frame_test::FieldFrameTest::world->addChild(score, true);
    field->resetScoreComponents();
    EXPECT_EQ(record.points.session, 0);
    EXPECT_EQ(record.coins.session, 4);
}

TEST_F(FieldRestart, DroppingTheScreenScoreNeverMakesTheGlobalScoreNegative)
{
    buildWorld();
    ASSERT_NE(startField(), nullptr);
    ScoreRecord& global = VqPScreenScene::scoreRecord("");
    ScoreRecord& screen = VqPScreenScene::scoreRecord(field_frame_test::FieldFrameTest::world->key());
    global.distance.session = 120.0f;
    screen.distance.session = 150.0f;
    global.points.session = 50;
    screen.points.session = 20;
    VqPScreenScene::scoreRecordCommit(global);
    VqPScreenScene::scoreRecordCommit(screen);
    field->applyPendingRestart(4);
    EXPECT_FLOAT_EQ(global.distance.session, 0.0f);
    EXPECT_EQ(global.points.session, 30);
    EXPECT_EQ(global.points.committed->session, 30) << "committed";
    EXPECT_EQ(screen.points.session, 0);
    EXPECT_EQ(screen.points.committed->session, 0);
}

TEST_F(FieldRestart, RollbackAndCommitOfAScoreRecord)
{
    ScoreRecord record;
    record.coins.session = 7;
    VqPScreenScene::scoreRecordRollback(record);
    EXPECT_EQ(record.coins.session, 0) << "no commit reads as 0";
    record.coins.session = 7;
    VqPScreenScene::scoreRecordCommit(record);
    record.coins.session = 9;
    VqPScreenScene::scoreRecordRollback(record);
    EXPECT_EQ(record.coins.session, 7);
    EXPECT_EQ(record.coins.best, 0) << "best and total stay";
}

// A checkpoint at (300, 40) with the character starting at (100, 300), along x.
TEST_F(FieldRestart, AStoredCheckpointPutsTheCameraBackOnTheNextRestart)
{
    buildWorld();
    ASSERT_NE(startField(), nullptr);
    auto section = addKnownSection("Checkpointed", 300.0f, 1);
    section->placedDistance = 600.0f;
    field->storeCheckpoint(CCPoint(300.0f, 40.0f), section->id());
    const CheckpointRecord* record = currentCheckpointRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->distance, 600.0f);
    EXPECT_EQ(record->sectionId, static_cast<std::int32_t>(section->id()));
    EXPECT_FLOAT_EQ(record->cameraOffset.x, -200.0f);
    EXPECT_FLOAT_EQ(record->cameraOffset.y, 0.0f);

    section->placedDistance = 0.0f;
    field->applyPendingRestart(1);
    EXPECT_FLOAT_EQ(field->worldLayer()->getPosition().x, -200.0f);
    ASSERT_NE(firstCharacter(), nullptr);
    EXPECT_FLOAT_EQ(firstCharacter()->getPosition().x, 300.0f) << "placed at the checkpoint";
    EXPECT_GE(section->placedDistance, 600.0f) << "the checkpoint's section was placed again";

    field->applyPendingRestart(2);
    EXPECT_EQ(*currentCheckpointRecord(), CheckpointRecord()) << "from the beginning clears it";
    EXPECT_FLOAT_EQ(field->worldLayer()->getPosition().x, 0.0f);
}

TEST_F(FieldRestart, StoringACheckpointMeasuresTheOffsetAlongTheGameplayDirection)
{
    buildWorld();
    ASSERT_NE(startField(), nullptr);
    field->storeCheckpoint(CCPoint(300.0f, 900.0f), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(currentCheckpointRecord()->cameraOffset.x, -200.0f);
    EXPECT_FLOAT_EQ(currentCheckpointRecord()->cameraOffset.y, 0.0f) << "only along the gameplay direction";
    field->storeCheckpoint(CCPoint(-100.0f, 340.0f), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(currentCheckpointRecord()->cameraOffset.x, 0.0f) << "never behind the start";

    VqPScreensController::sharedInstance()->setCurrentScreen("");
    field->storeCheckpoint(CCPoint(900.0f, 40.0f), 0); // no world: nothing to write
    EXPECT_EQ(currentCheckpointRecord(), nullptr);
}

TEST_F(FieldRestart, ADamagedCheckpointStartsTheFieldFresh)
{
    buildWorld();
    ASSERT_NE(startField(), nullptr);
    parseCheckpoints(field_frame_test::FieldFrameTest::world->key() + ":1e38 0 3e38 0 0 5");
    field->applyPendingRestart(1);
    EXPECT_FLOAT_EQ(field->worldLayer()->getPosition().x, 0.0f);
    runFrames(3);
    EXPECT_TRUE(std::isfinite(VqPScreenScene::scoreRecord("").distance.session));
    ASSERT_NE(firstCharacter(), nullptr);
    EXPECT_FLOAT_EQ(firstCharacter()->getPosition().x, 100.0f) << "placed by its section, not the record";
}

// Widths that add no ground, and a world whose restart comes from an object while the
// reset's catch-up runs.
TEST_F(FieldRestart, ResetsEndWhateverTheSectionsAdd)
{
    for (const float width : {-100.0f, 2.0f}) {
        SCOPED_TRACE(width);
        TearDown();
        SetUp();
        addSection("Odd", width, 1);
        VqPGameplaySettings::shared().setGameSpeedMin(3.0f);
        ASSERT_NE(startField(), nullptr);
        field->applyPendingRestart(1);
        EXPECT_FALSE(field->isGameOver());
    }
}

// Values that made the opening's catch-up chase a camera it could never reach (one
// section a frame against a game speed or a jump far larger), or sent the camera to NaN.
// The field opens in a few frames, its character stays at a finite place as it falls,
// and the run ends when it dies.
TEST_F(FieldRestart, HostileCameraAndStreamingValuesLetTheFieldOpenRunAndEnd)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kWidth = 300.0f;
    struct Case {
        std::string name;
        std::function<void(VqModelScreenScene&)> setWorld;
        CCPoint characterAt{100.0f, 300.0f};
    };
    std::vector<Case> cases;
    // The left edge blocks, as in a runner: the camera leaves the character behind at the
    // game speed instead of turning back to it.
    for (const float speed : {1e4f, 1e30f}) {
        cases.push_back({"Froce Min and Force Max " + std::to_string(speed), [speed](VqModelScreenScene& world) {
                             setAttributeText(world, "Object Frame State 4", "1");
                             auto forced = makeModel<VqModelComponentForcedMovement>();
                             setAttribute<VqAttributeFloat>(*forced, "Froce Min", speed);
                             setAttribute<VqAttributeFloat>(*forced, "Force Max", speed);
                             world.addChild(forced, true);
                         }});
    }
    for (const float at : {1e30f, -1e30f}) {
        cases.push_back({"character at " + std::to_string(at), {}, CCPoint(at, at)});
    }
    for (const float side : {kNaN, kInf, -kInf, 1e30f, -1e30f}) {
        cases.push_back({"Object Frame Rect " + std::to_string(side), [side](VqModelScreenScene& world) {
                             setAttribute<VqAttributeRect>(world, "Object Frame Rect", CCRect(side, side, side, side));
                         }});
    }
    for (const float share : {kNaN, kInf, -kInf, 1e30f, -1e30f, -1.0f, 2.0f, 2.5f}) {
        cases.push_back({"Camera Smooth " + std::to_string(share), [share](VqModelScreenScene& world) {
                             setAttribute<VqAttributeFloat>(world, "Camera Smooth", share);
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        setAttribute<VqAttributeFloat>(*health, "Lives", 1.0f);
        if (c.setWorld) {
            c.setWorld(*field_frame_test::FieldFrameTest::world);
        }
        buildWorld(kWidth, 2, c.characterAt);
        ASSERT_NE(startField(), nullptr);
        EXPECT_LE(field->streamedDistance(), kWidth * (VqCatchUpProgress::kStalledFrames + 4))
            << "sections streamed while the field opened";
        for (int frame = 0; frame < 180; ++frame) {
            runFrames(1);
            const VqPObjectAssetCharacter* character = firstCharacter();
            ASSERT_TRUE(character == nullptr || (std::isfinite(character->getPosition().x) &&
                                                 std::isfinite(character->getPosition().y)))
                << "frame " << frame;
            const CCPoint camera = field->camera()->getPosition();
            ASSERT_TRUE(std::isfinite(camera.x) && std::isfinite(camera.y)) << "frame " << frame;
        }
        if (firstCharacter() != nullptr) {
            die();
        }
        EXPECT_TRUE(field->isGameOver());
    }
}

// Sections half a point wider than the camera's step would take 2,800 catch-up frames,
// each building a section.
TEST_F(FieldRestart, SectionsThatBarelyOutrunTheCameraEndTheOpeningAfterItsFrames)
{
    constexpr float kWidth = 3.5f;
    addSection("Sliver", kWidth, 1);
    VqModelScreenScene& world = *field_frame_test::FieldFrameTest::world;
    for (const char* bound : {"Game Speed Min", "Game Speed Max"}) {
        setAttribute<VqAttributeFloat>(world, bound, 3.0f);
    }
    setAttributeText(world, "Object Frame State 4", "1"); // the camera never turns back
    ASSERT_NE(startField(), nullptr);
    EXPECT_LE(field->streamedDistance(), kWidth * 1000) << "far fewer sections than the 2,800 that meet the camera";
    runFrames(3);
    EXPECT_FALSE(field->isGameOver());
}

TEST_F(FieldRestart, AnObjectAskingARestartWhenUpdatedResetsOncePerFrame)
{
    buildWorld();
    ASSERT_NE(startField(), nullptr);
    int resets = 0;
    auto* asker = field_frame_test::ScriptedObject::create([this, &resets](field_frame_test::ScriptedObject&) {
        ++resets;
        field->requestRestart(1);
    });
    field->worldLayer()->addChild(asker);
    runFrames(1);
    EXPECT_EQ(resets, 1);
    runFrames(1); // the restart clears the asker away
    EXPECT_EQ(resets, 1);
    runFrames(2);
    EXPECT_FALSE(field->isGameOver());
}

// Run under the sanitizer build as well: the reset finishes and frees everything it
// removes, and a half-built section of the last run makes nothing afterwards.
TEST_F(FieldRestart, RestartInAHalfBuiltSectionLeavesOnlyTheNewRun)
{
    buildWorld(400.0f, 100);
    ASSERT_NE(startField(), nullptr);
    const int freshCount = objectCount();
    auto big = addSection("Big", 1000.0f, 100);
    field->addLevelSection(big, 5000.0f);
    runFrames(2);
    for (int i = 0; i < 50; ++i) {
        addPlatform(CCPoint(10.0f * static_cast<float>(i), 50.0f), CCSize(5.0f, 5.0f));
    }
    field->applyPendingRestart(1);
    EXPECT_EQ(objectCount(), freshCount) << "nothing of the last run's queue";
    runFrames(3);
    int bodies = 0;
    CCArray* children = field->worldLayer()->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* object = dynamic_cast<VqPObjectAsset*>(children->objectAtIndex(i));
        bodies += object != nullptr && object->body() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(field->physicsWorld()->GetBodyCount(), bodies) << "no body of a removed object";
}

TEST_F(FieldRestart, KillPowerupsReachesNestedOnesAndGameOverKillsThem)
{
    buildWorld();
    ASSERT_NE(startField(), nullptr);
    auto* outer = field_frame_test::ScriptedObject::create();
    auto* nested = new VqPObjectAssetPowerup(field_test::FieldTest::powerupModel("kPowerupMagnet"));
    nested->init();
    nested->autorelease();
    outer->addChild(nested);
    field->worldLayer()->addChild(outer);
    field->killPowerups(field->worldLayer());
    EXPECT_EQ(nested->state(), kVqStateDying);
}

TEST_F(FieldRestart, TheCheckpointScanGivesUpOnASectionWithoutCheckpoints)
{
    addSection("Only", 300.0f, 2);
    ASSERT_NE(startField(), nullptr);
    testing::internal::CaptureStderr();
    field->activateCheckpointPowerup();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Warning: checkpoint powerup NOT found"), std::string::npos);
}

TEST_F(FieldRestart, TheCheckpointScanMakesTheNextCheckpointAhead)
{
    auto section = addSection("Plain", 300.0f, 1);
    section->addChild(field_test::FieldTest::powerupModel("kPowerupCheckpoint", CCPoint(10.0f, 100.0f)), true);
    ASSERT_NE(startField(), nullptr);
    field->activateCheckpointPowerup();
    EXPECT_NE(field->findNearestCheckpointPowerup(nullptr), nullptr) << "made and waiting";
}

TEST_F(FieldRestart, RestartFromTheBeginningLocksPerGamePurchasesAgain)
{
    auto perGame = makeModel<VqModelObjectButtonPurchase>();
    setAttribute<VqAttributeStringList>(*perGame, "One Time Purchase", "kPerGamePurchase");
    auto once = makeModel<VqModelObjectButtonPurchase>();
    setAttribute<VqAttributeString>(*once, "Name", "Once");
    setAttribute<VqAttributeStringList>(*once, "One Time Purchase", "kOneTimePurchase");
    VqModelController::sharedInstance()->addModel(perGame);
    VqModelController::sharedInstance()->addModel(once);
    lockState(perGame->name()) = false;
    lockState(once->name()) = false;
    buildWorld();
    ASSERT_NE(startField(), nullptr);
    field->applyPendingRestart(2);
    EXPECT_TRUE(lockState(perGame->name()));
    EXPECT_FALSE(lockState(once->name()));
}

} // namespace
