// Power-ups on a running game field: spawned at the characters, the searches for linked
// and checkpoint power-ups, killing power-ups that stand in animation frames, and a
// checkpoint collected by a character that a later death returns to.
#include "PowerupFieldSupport.h"

#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "catalogue/media/VqModelAnimation.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqModelController.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "screens/VqPScreenScene.h"
#include "services/VqLoadingMark.h"
#include "services/VqPInputController.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"

#include "base/CCArray.h"
#include "storage/CCUserDefault.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using powerup_field_test::PowerupsOnField;
using screen_test::setAttribute;

// Runs the spawn twice, first above and then below the character, and checks the newest power-up
// each time. It goes straight to the only character, is active and moving, sits at the characters'
// centre, and takes a z-order one away from the character's. With a character z of 5, that gives 6
// above and 4 below.
TEST_F(PowerupsOnField, ASpawnedPowerupIsCollectedByTheFirstCharacterAtOnce)
{
    ASSERT_NE(startFlatField(), nullptr);
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(200.0f, 120.0f));
    runFrames(1);
    // The centre and z-order are read once, before the loop, so the second spawn is expected at
    // the same centre and z base as the first.
    const CCPoint centre = field->inputController()->charactersCenter();
    const int characterZ = character->getZOrder();
    for (const bool above : {true, false}) {
        SCOPED_TRACE(above ? "above" : "below");
        const std::vector<VqPObjectAssetPowerup*> before = powerups();
        // The model sits at the origin, yet the spawned power-up is expected at the characters'
        // centre, so the spawn does not take the model's position.
        auto asset = powerupModel("kPowerupCoin", CCPoint(), 5.0f)->powerupAsset();
        field->spawnPowerup(asset, above);
        const std::vector<VqPObjectAssetPowerup*> after = powerups();
        ASSERT_EQ(after.size(), before.size() + 1);
        // The newest power-up is taken as the last one listed, so this check depends on powerups()
        // putting a fresh spawn at the end.
        VqPObjectAssetPowerup* spawned = after.back();
        EXPECT_EQ(spawned->collector(), character);
        EXPECT_TRUE(spawned->isActivated());
        EXPECT_EQ(spawned->state(), kVqStateMoving);
        EXPECT_EQ(spawned->getPosition(), centre);
        EXPECT_EQ(spawned->getZOrder(), characterZ + (above ? 1 : -1));
    }
}

// Only an active power-up of the type, never the asker; checkpoints behind the character
// or already active are passed over for the nearest ahead.
TEST_F(PowerupsOnField, LinkedAndCheckpointSearchesSkipWhatTheyMust)
{
    ASSERT_NE(startFlatField(), nullptr);
    placeCharacter(CCPoint(300.0f, 120.0f));
    runFrames(1);

    VqPObjectAssetPowerup* asking = addPowerup("kPowerupMagnet", CCPoint(0.0f, 500.0f), 5.0f);
    VqPObjectAssetPowerup* waiting = addPowerup("kPowerupMagnet", CCPoint(50.0f, 500.0f), 5.0f);
    asking->setState(kVqStateMoving);
    EXPECT_EQ(field->findLinkedPowerup(asking, "kPowerupMagnet"), nullptr) << "an idle one is not linked";
    waiting->setState(kVqStateMoving);
    // The search needs the other power-up to be moving too; the asker itself is passed over even
    // though it matches the type.
    EXPECT_EQ(field->findLinkedPowerup(asking, "kPowerupMagnet"), waiting);
    EXPECT_EQ(field->findLinkedPowerup(waiting, "kPowerupMagnet"), nullptr) << "the asker ended when it came";

    // With the character at x 300, the checkpoint at 100 is behind it and the one at 400 is made
    // active next. The ones at 600 and 900 are idle and ahead, so the nearest that qualifies is
    // the one at 600.
    addPowerup("kPowerupCheckpoint", CCPoint(100.0f, 120.0f));
    VqPObjectAssetPowerup* far = addPowerup("kPowerupCheckpoint", CCPoint(900.0f, 120.0f));
    VqPObjectAssetPowerup* near = addPowerup("kPowerupCheckpoint", CCPoint(600.0f, 120.0f));
    VqPObjectAssetPowerup* active = addPowerup("kPowerupCheckpoint", CCPoint(400.0f, 120.0f));
    active->setState(kVqStateMoving);
    EXPECT_EQ(field->findNearestCheckpointPowerup(nullptr), near);
    // With both idle checkpoints ahead taken off the field, no candidate is left.
    near->removeFromParent();
    far->removeFromParent();
    EXPECT_EQ(field->findNearestCheckpointPowerup(nullptr), nullptr) << "one behind, one active";
}

// A unit whose idle animation holds power-up frames: the kill reaches into the frames.
TEST_F(PowerupsOnField, KillPowerupsReachesPowerupsInAnimationFrames)
{
    ASSERT_NE(startFlatField(), nullptr);
    auto obstacle = makeModel<VqModelAssetObstacle>();
    obstacle->setBoxCollisionShape(CCSize(40.0f, 40.0f), CCPoint(20.0f, 20.0f));
    // The helper's two-frame animation is expected to yield exactly two power-ups once the unit is
    // made.
    obstacle->setIdleAnimation(character_test::animationWithFrames(2));
    auto unit = makeModel<VqModelObjectAssetUnit>();
    unit->setAsset(obstacle);
    unit->setPosition(CCPoint(300.0f, 300.0f));
    ASSERT_NE(field->createObject(unit, 0, CCPoint(), false), nullptr);
    const std::vector<VqPObjectAssetPowerup*> framed = powerups();
    ASSERT_EQ(framed.size(), 2u);
    for (VqPObjectAssetPowerup* powerup : framed) {
        EXPECT_NE(powerup->getParent(), field->worldLayer()) << "in a frame";
    }
    // The kill starts from the world layer yet must reach power-ups whose parents are frames below
    // it, so it searches deeper than the layer's direct children.
    field->killPowerups(field->worldLayer());
    for (VqPObjectAssetPowerup* powerup : framed) {
        EXPECT_EQ(powerup->state(), kVqStateDying);
    }
}

class CheckpointOnField : public PowerupsOnField {
protected:
    void SetUp() override
    {
        PowerupsOnField::SetUp();
        auto health = makeModel<VqModelComponentHealth>();
        // Three lives leave room for the death in the test below to start another life rather than
        // end the game.
        setAttribute<VqAttributeFloat>(*health, "Lives", 3.0f);
        asset->addChild(health, true);
        setAttribute<VqAttributeFloat>(*asset, "Game Over Delay", 0.1f);
        // Loading is marked finished as after a start-up load; the test below expects the
        // checkpoint to be written out to the store.
        vqSetLoadingFinished(true);
    }

    // Yields null while no character is in play, which the restart loop below polls on.
    VqPObjectAssetCharacter* firstCharacter() const { return field->inputController()->characters().first(); }
};

// The character falls through a checkpoint below it: the checkpoint is stored in memory
// and in the written store, and the death that follows starts the next life there, with
// the checkpoint's power-up not made again.
TEST_F(CheckpointOnField, ACollectedCheckpointIsStoredAndTheNextLifeStartsThere)
{
    // The checkpoint has the same x as the placed character and is 50 points lower, so a fall from
    // the start passes through it.
    const CCPoint checkpoint(100.0f, 250.0f);
    auto init = addSection("Start", 300.0f, 0);
    VqModelController::sharedInstance()->addModel(init);
    setAttribute<VqAttributeBool>(*init, "Init Section", true);
    auto placed = makeModel<VqModelObjectAssetCharacter>();
    placed->setAsset(asset);
    placed->setPosition(CCPoint(100.0f, 300.0f));
    init->addChild(placed, true);
    init->addChild(powerupModel("kPowerupCheckpoint", checkpoint), true);
    ASSERT_NE(startField(), nullptr);
    ASSERT_EQ(powerups().size(), 1u);

    // Steps up to 60 frames, stopping once the stored record's x is no longer 0. Since the
    // checkpoint's x is 100, a non-zero x means it was collected.
    for (int frame = 0; frame < 60 && currentCheckpointRecord()->position.x == 0.0f; ++frame) {
        runFrames(1);
    }
    const CheckpointRecord stored = *currentCheckpointRecord();
    EXPECT_EQ(stored.position, checkpoint);
    EXPECT_EQ(stored.sectionId, static_cast<std::int32_t>(init->id()));
    const std::string text = formatCheckpoints();
    // The formatted store holds the world's key, a colon, then x and y separated by a space, here
    // "100 250".
    EXPECT_NE(text.find(field_frame_test::FieldFrameTest::world->key() + ":100 250"), std::string::npos) << text;
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("PVq_Checkpoints"), text);
    ASSERT_TRUE(VqPSettingsController::sharedInstance()->finishSaving());
    std::ifstream file(CCUserDefault::getXMLFilePath());
    std::stringstream written;
    written << file.rdbuf();
    EXPECT_NE(written.str().find(text), std::string::npos) << "flushed to the store's file";

    // Setting the finished state ends this life; frames are then stepped, up to 120, only while
    // there is no first character.
    firstCharacter()->setState(kVqStateFinished);
    for (int frame = 0; frame < 120 && firstCharacter() == nullptr; ++frame) {
        runFrames(1);
    }
    ASSERT_NE(firstCharacter(), nullptr) << "restarted";
    EXPECT_FALSE(field->isGameOver());
    // A tolerance of 1 point across and 5 in height is allowed around the checkpoint.
    EXPECT_NEAR(firstCharacter()->getPositionX(), checkpoint.x, 1.0f);
    EXPECT_NEAR(firstCharacter()->getPositionY(), checkpoint.y, 5.0f) << "at the checkpoint, not the start";
    EXPECT_TRUE(powerups().empty()) << "a reached checkpoint is not made again";
}

} // namespace
