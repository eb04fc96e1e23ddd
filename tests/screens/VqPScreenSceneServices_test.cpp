// What scene objects ask of the game field: power-ups spawned at the characters, linked
// power-ups, teleports of a group, objects set free onto the world layer, the overlay's
// highlight, and the switch-state and checkpoint tables.
#include "FieldCreationTestSupport.h"

#include "catalogue/fieldobjects/VqModelObjectTeleport.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "screens/VqSwitchStates.h"
#include "services/VqScoreStore.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using field_test::FieldTest;
using field_test::TestObject;

using FieldServicesTest = FieldTest;

// With no character on the field the power-up is placed at the origin, in the moving state,
// activated and held by nobody, and this happens straight away with no frame stepped.
TEST_F(FieldServicesTest, ASpawnedPowerupWithoutCharactersWaitsAtTheCentreUncollected)
{
    auto asset = makeModel<VqModelAssetPowerup>();
    screen_test::setAttribute<VqAttributeFloat>(*asset, "Duration", 5.0f);
    field->spawnPowerup(asset, true);
    // A null model is dropped without creating anything, which is why exactly one object is
    // expected below.
    field->spawnPowerup(nullptr, true);
    const std::vector<VqPObject*> made = worldObjects();
    ASSERT_EQ(made.size(), 1u) << "nothing for an empty pointer";
    auto* powerup = dynamic_cast<VqPObjectAssetPowerup*>(made.front());
    ASSERT_NE(powerup, nullptr);
    EXPECT_EQ(powerup->getPosition(), CCPoint(0.0f, 0.0f));
    EXPECT_EQ(powerup->state(), kVqStateMoving);
    EXPECT_TRUE(powerup->isActivated()) << "spawning activates it";
    EXPECT_EQ(powerup->collector(), nullptr);
    EXPECT_EQ(powerup->getZOrder(), 1);
    EXPECT_EQ(powerup->worldLayer(), field->worldLayer());
}

// The search matches the type string exactly, so "kPowerupMagnetX" does not count as
// "kPowerupMagnet". It also skips the asking object and any power-up in the dying state.
TEST_F(FieldServicesTest, ALinkedPowerupIsAnotherUncollectedOneOfTheSameType)
{
    const CCPoint origin(0.0f, 0.0f);
    VqPObject* asking = field->createObject(powerupModel("kPowerupMagnet"), 0, origin, false);
    VqPObject* collected = field->createObject(powerupModel("kPowerupMagnet"), 0, origin, false);
    VqPObject* otherType = field->createObject(powerupModel("kPowerupMagnetX"), 0, origin, false);
    VqPObject* linked = field->createObject(powerupModel("kPowerupMagnet"), 0, origin, false);
    for (VqPObject* object : {asking, otherType, linked}) {
        object->setState(kVqStateMoving);
    }
    // Set to dying, this one is passed over even though it was created before the expected match.
    collected->setState(kVqStateDying);
    EXPECT_EQ(field->findLinkedPowerup(asking, "kPowerupMagnet"), linked);
    linked->setState(kVqStateDying);
    EXPECT_EQ(field->findLinkedPowerup(asking, "kPowerupMagnet"), nullptr) << "never the asking one";
}

// Every candidate sits at the origin, so the distances tie. The winner is the first checkpoint met
// in a depth-first walk: the one inside the carrier, which was added to the world layer before the
// loose one.
TEST_F(FieldServicesTest, TheNearestCheckpointIsFoundDepthFirstTheFirstOnEqualDistances)
{
    const CCPoint origin(0.0f, 0.0f);
    field->createObject(powerupModel("kPowerupMagnet"), 0, origin, false);
    TestObject* carrier = TestObject::create(kVqTypeUnit);
    field->worldLayer()->addChild(carrier);
    VqPObject* carried = VqPObjectAsset::create(powerupModel("kPowerupCheckpoint"));
    carrier->addChild(carried);
    VqPObject* loose = field->createObject(powerupModel("kPowerupCheckpoint"), 0, origin, false);
    EXPECT_EQ(field->findNearestCheckpointPowerup(nullptr), carried);
    // Passing a node limits the walk to what lies under it. Once the carried checkpoint is removed
    // the carrier holds none, so the result is null even though the loose one still exists.
    EXPECT_EQ(field->findNearestCheckpointPowerup(carrier), carried);
    carried->removeFromParent();
    EXPECT_EQ(field->findNearestCheckpointPowerup(nullptr), loose);
    EXPECT_EQ(field->findNearestCheckpointPowerup(carrier), nullptr);
}

TEST_F(FieldServicesTest, TeleportsOfAGroupInChildOrder)
{
    // Each call builds a teleport model with the given group number and adds a 100 by 100 object
    // with the given flags to the world layer, in the order of the calls.
    const auto teleport = [&](float group, int flags) {
        auto model = makeModel<VqModelObjectTeleport>();
        screen_test::setAttribute<VqAttributeFloat>(*model, "Group ID", group);
        TestObject* object = TestObject::create(flags, CCSize(100.0f, 100.0f), model);
        field->worldLayer()->addChild(object);
        return object;
    };
    TestObject* first = teleport(2.0f, kVqTypeTeleport);
    teleport(3.0f, kVqTypeTeleport);
    // This one is in the same group and has the teleport bit, but it is also flagged as on a path,
    // and the list leaves it out.
    teleport(2.0f, kVqTypeTeleport | kVqTypeOnPath);
    TestObject* second = teleport(2.0f, kVqTypeTeleport);
    EXPECT_EQ(field->teleportsInGroup(2.0f), (std::vector<VqPObject*>{first, second}));
    // Groups are compared as floats, and 2.5 matches neither 2 nor 3.
    EXPECT_TRUE(field->teleportsInGroup(2.5f).empty());
}

// Setting an object free bakes the carrier's transform into it. The carrier is at (100, 50),
// turned 30 degrees clockwise (the cocos2d sense) and scaled 2. So the child at (10, 0) starts
// near (117.3, 40) and must stay there, taking rotation 30 and scale 2 and keeping its z-order of
// 4.
TEST_F(FieldServicesTest, AnObjectSetFreeKeepsItsPlaceRotationAndSizeOnScreen)
{
    TestObject* carrier = TestObject::create(kVqTypeUnit);
    carrier->setPosition(CCPoint(100.0f, 50.0f));
    carrier->setRotation(30.0f);
    carrier->setScale(2.0f);
    field->worldLayer()->addChild(carrier);
    TestObject* object = TestObject::create(kVqTypeUnit);
    object->setPosition(CCPoint(10.0f, 0.0f));
    carrier->addChild(object, 4);
    const CCPoint before = object->convertToWorldSpace(CCPoint(0.0f, 0.0f));

    field->moveObjectToWorld(object, carrier);
    EXPECT_EQ(object->getParent(), field->worldLayer());
    EXPECT_EQ(object->getZOrder(), 4);
    EXPECT_EQ(object->worldLayer(), field->worldLayer());
    const CCPoint after = object->convertToWorldSpace(CCPoint(0.0f, 0.0f));
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(object->getRotation(), 30.0f, 1e-3);
    EXPECT_NEAR(object->getScaleX(), 2.0f, 1e-4);
    EXPECT_NEAR(object->getScaleY(), 2.0f, 1e-4);

    // A NaN rotation on the carrier must not spread into the freed object's rotation or position.
    carrier->setRotation(std::numeric_limits<float>::quiet_NaN());
    TestObject* riding = TestObject::create(kVqTypeUnit);
    carrier->addChild(riding);
    field->moveObjectToWorld(riding, carrier);
    EXPECT_TRUE(std::isfinite(riding->getRotation())) << "what reaches a body is finite";
    EXPECT_TRUE(std::isfinite(riding->getPositionX()));

    TestObject* loose = TestObject::create(kVqTypeUnit);
    // With no carrier there is no transform or z-order to carry over, and the object lands at
    // z-order 1000.
    field->moveObjectToWorld(loose, nullptr);
    EXPECT_EQ(loose->getZOrder(), 1000);
}

TEST_F(FieldServicesTest, TheMagnetPullsPowerupsWithinFourHundredPointsOfTheCharacters)
{
    struct Case {
        float distance;
        float after; // 1 - (1 - d / 400)^3 of the way out, from the centre (0, 0)
    };
    // The expected values follow the formula in the comment above, times the distance. At 100 this
    // gives 100 × (1 − 0.75³) = 57.8125, and at 200 it gives 200 × (1 − 0.5³) = 175. At 400 the
    // factor is 1, and at 500 nothing moves.
    const Case cases[] = {{100.0f, 57.8125f}, {200.0f, 175.0f}, {400.0f, 400.0f}, {500.0f, 500.0f}};
    std::vector<TestObject*> powerups;
    for (const Case& c : cases) {
        TestObject* powerup = TestObject::create(kVqTypePowerup);
        powerup->setPosition(CCPoint(0.0f, c.distance));
        powerup->setState(kVqStateMoving);
        field->worldLayer()->addChild(powerup);
        powerups.push_back(powerup);
    }
    TestObject* unit = TestObject::create(kVqTypeUnit);
    unit->setPosition(CCPoint(0.0f, 100.0f));
    field->worldLayer()->addChild(unit);

    // A frame with the magnet off leaves every power-up in place, so the positions checked later
    // come only from the single magnet frame.
    field->stepWorld(screen_test::kFrameTime);
    EXPECT_FLOAT_EQ(powerups[0]->getPositionY(), 100.0f) << "the magnet is off";
    field->setMagnet(true);
    field->stepWorld(screen_test::kFrameTime);
    for (std::size_t i = 0; i < powerups.size(); ++i) {
        SCOPED_TRACE(cases[i].distance);
        EXPECT_NEAR(powerups[i]->getPositionY(), cases[i].after, 1e-3);
    }
    EXPECT_FLOAT_EQ(unit->getPositionY(), 100.0f) << "only power-ups";
    field->setMagnet(false);
    field->stepWorld(screen_test::kFrameTime);
    // Turning the magnet off stops the pull at once, and the next frame leaves the first power-up
    // where the magnet put it.
    EXPECT_NEAR(powerups[0]->getPositionY(), cases[0].after, 1e-3);
}

TEST_F(FieldServicesTest, WithoutAnOverlayTheHighlightGoesNowhere)
{
    ASSERT_EQ(field->overlayUi(), nullptr);
    // The only check is that moving the highlight with no overlay returns without crashing.
    field->moveHighlight(12);
}

TEST_F(FieldServicesTest, SwitchStatesClearAndCheckpointRecordsAreMadeWhenMissing)
{
    switchStates()[7] = true;
    switchStates()[8] = false;
    // Clearing drops both the true and the false entries.
    clearSwitchStates();
    EXPECT_TRUE(switchStates().empty());

    // A missing key creates a default record in the checkpoint table and returns a reference to
    // it. Writes through that reference are seen by later lookups and by the table itself.
    CheckpointRecord& record = checkpointRecord("World9");
    EXPECT_EQ(record, CheckpointRecord{});
    record.sectionId = 4;
    EXPECT_EQ(checkpointRecord("World9").sectionId, 4);
    EXPECT_EQ(&checkpointTable()["World9"], &record);
}

} // namespace
