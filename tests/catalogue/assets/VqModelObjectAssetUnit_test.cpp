/*
 * Tests the placed unit object: its attribute order, the role presets that choosing an object type
 * applies, and the fallbacks its getters give when it has no behaviour children. Wake-up settings
 * are read through a link to a wake-up component child; the link follows adds, removals and
 * clones. setHasSpawner creates a spawner child on demand, and it is registered with the
 * controller only when the unit is. The unit forwards its spawn action to that child.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/behaviour/VqModelComponentSpawner.h"
#include "catalogue/behaviour/VqModelComponentWakeup.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using UnitTest = CatalogueTest;

// Passes false as setValue's second argument, unlike the other calls here. The presets test relies
// on this call applying the object type's role presets.
void setObjectType(VqModelObjectAssetUnit& unit, const std::string& type)
{
    unit.attributeOfClass<VqAttributeStringList>("Object Type")->setValue(type, false);
}

TEST_F(UnitTest, RolesArePackedFirst)
{
    auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
    // A unit starts with an empty name. Object Type and Movement Type come ahead of the inherited
    // Name, and both velocities carry flags 1.
    EXPECT_EQ(unit->name(), "");
    EXPECT_EQ(attributeNames(*unit),
              (std::vector<std::string>{"Object Type", "Movement Type", "Name", "Position", "Rotation", "Scale",
                                        "Opacity", "Z Depth", "Hidden", "Asset", "Linear Velocity",
                                        "Angular Velocity", "Collision Type", "Destroy Type"}));
    EXPECT_EQ(unit->attribute("Linear Velocity")->flags(), 1u);
    EXPECT_EQ(unit->attribute("Angular Velocity")->flags(), 1u);
}

TEST_F(UnitTest, ChoosingAnObjectTypePresetsTheOtherRoles)
{
    // Every row starts from the same "before" roles, velocity (3,4) and angular velocity 5, so
    // each row shows what its type overwrites. The known types set all three roles. Bullet types
    // also set a horizontal velocity of 20 (negative for plain bullets) and zero the angular
    // velocity. An unknown type changes nothing.
    const struct {
        const char* objectType;
        const char* collision;
        const char* destroy;
        const char* movement;
        CCPoint velocity;
    } kCases[] = {
        {"kDecorationObjectType", "kNoCollision", "kDestroyNo", "kMovementLinear", {3, 4}},
        {"kPlatformObjectType", "kCharacterCollision", "kDestroyNo", "kMovementLinear", {3, 4}},
        {"kPhysicsObjectType", "kCharacterCollision", "kDestroyNo", "kMovementPhysics", {3, 4}},
        {"kEnemyObjectType", "kCharacterCollision", "kDestroyCollision", "kMovementLinear", {3, 4}},
        {"kBulletObjectType", "kNoCollision", "kDestroyCollision", "kMovementLinear", {-20, 0}},
        {"kBulletCharacterObjectType", "kNoCollision", "kDestroyEnemyCollision", "kMovementLinear", {20, 0}},
        {"kWheelObjectType", "kCharacterCollision", "kDestroyNo", "kMovementPhysics", {3, 4}},
        {"kSomethingElse", "before", "before", "before", {3, 4}},
    };
    for (const auto& row : kCases) {
        // Names the object type in any failure from this pass of the loop.
        SCOPED_TRACE(row.objectType);
        auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
        unit->setCollisionType("before");
        unit->setDestroyType("before");
        unit->setMovementType("before");
        unit->setLinearVelocity({3, 4});
        unit->attributeOfClass<VqAttributeFloat>("Angular Velocity")->setValue(5.0f);
        setObjectType(*unit, row.objectType);
        EXPECT_EQ(unit->collisionType(), row.collision);
        EXPECT_EQ(unit->destroyType(), row.destroy);
        EXPECT_EQ(unit->movementType(), row.movement);
        EXPECT_EQ(unit->linearVelocity(), row.velocity);
        EXPECT_EQ(unit->angularVelocity(), row.velocity == CCPoint(3, 4) ? 5.0f : 0.0f);
    }
}

TEST_F(UnitTest, ReadingAFileKeepsItsStoredRoles)
{
    auto source = VqModelController::createModel<VqModelObjectAssetUnit>();
    // The enemy preset's destroy type is kDestroyCollision. Setting kDestroyNo afterwards and
    // unpacking into a new unit shows that reading Object Type does not reset the stored destroy
    // type.
    source->attributeOfClass<VqAttributeStringList>("Object Type")->setValue("kEnemyObjectType", true);
    source->setDestroyType("kDestroyNo");
    installKeysFor({source.get()});
    auto read = VqModelController::createModel<VqModelObjectAssetUnit>();
    read->unpack(packed(*source).map);
    EXPECT_EQ(read->objectType(), "kEnemyObjectType");
    EXPECT_EQ(read->destroyType(), "kDestroyNo");
}

TEST_F(UnitTest, WithoutComponentsTheUnitAnswersItsFallbacks)
{
    auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
    // With no wake-up or spawner child these are the fallback answers: the "no" modes, zero
    // distances, an empty spawn action and an interval of 1.
    EXPECT_EQ(unit->wakeUpMode(), "kNoWakeup");
    EXPECT_EQ(unit->sleepMode(), "kNoSleep");
    EXPECT_EQ(unit->wakeupDistance(), 0.0f);
    EXPECT_EQ(unit->sleepDistance(), 0.0f);
    EXPECT_EQ(unit->spawnAction(), "");
    EXPECT_EQ(unit->spawnInterval(), 1.0f);
    EXPECT_FALSE(unit->hasSpawner());
    // Spawn setters on a unit without a spawner add no child.
    unit->setSpawnAction("kPermanentSpawning");
    unit->setSpawnRate(2.0f);
    EXPECT_TRUE(unit->children().empty());
}

TEST_F(UnitTest, ComponentLinksFollowTheChildren)
{
    auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
    auto first = VqModelController::createModel<VqModelComponentWakeup>();
    auto second = VqModelController::createModel<VqModelComponentWakeup>();
    second->attributeOfClass<VqAttributeStringList>("Sleep")->setValue("kDistanceBasedSleep", true);
    unit->addChild(first, true);
    unit->addChild(second, true);
    EXPECT_EQ(unit->sleepMode(), "kDistanceBasedSleep") << "a later wake-up component replaces the link";
    unit->removeChild(first, true);
    EXPECT_EQ(unit->sleepMode(), "kDistanceBasedSleep") << "removing another child keeps the link";

    auto copy = std::static_pointer_cast<VqModelObjectAssetUnit>(unit->clone(true, false));
    EXPECT_EQ(copy->sleepMode(), "kDistanceBasedSleep") << "a copy links its own children";
    // Removing every child drops the link, so the fallback kNoSleep returns.
    unit->removeAllChildren(true);
    EXPECT_EQ(unit->sleepMode(), "kNoSleep");
}

TEST_F(UnitTest, SpawnerIsAddedOnceAndRemovedAgain)
{
    auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
    // Registering the unit first is what makes the spawner below registered too; the last test
    // covers the unregistered case.
    controller().addModel(unit);
    unit->setHasSpawner(true);
    // A second call adds no second spawner.
    unit->setHasSpawner(true);
    ASSERT_EQ(unit->children().size(), 1u);
    auto spawner = modelCast<VqModelComponentSpawner>(unit->children().front());
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->name(), "Spawner");
    EXPECT_TRUE(controller().isRegistered(*spawner));
    EXPECT_TRUE(unit->hasSpawner());

    unit->setSpawnAction("kShootingSpawning");
    // The unit passes its spawn action on to the spawner child.
    EXPECT_EQ(spawner->spawnAction(), "kShootingSpawning");
    unit->setHasSpawner(false);
    EXPECT_TRUE(unit->children().empty());
    EXPECT_FALSE(unit->hasSpawner());
    // Turning off a spawner that is already gone must be harmless.
    unit->setHasSpawner(false);
}

TEST_F(UnitTest, UnregisteredUnitsLeaveNoSpawnersInTheCatalogue)
{
    const std::size_t before = controller().getModels<VqModelComponentSpawner>().size();
    // Fifty unregistered units each get a spawner child, yet the controller's count of spawners
    // does not change.
    for (int i = 0; i < 50; ++i) {
        auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
        unit->setHasSpawner(true);
        ASSERT_EQ(unit->children().size(), 1u);
        EXPECT_FALSE(controller().isRegistered(*unit->children().front()));
    }
    EXPECT_EQ(controller().getModels<VqModelComponentSpawner>().size(), before);
}

} // namespace
