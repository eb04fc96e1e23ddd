/*
 * Tests the spawner's random spawn interval and its setters, and how the damage component turns a
 * stored float into whole hit points. Each test makes fresh models through
 * VqModelController::createModel. The setter test adds the spawner to the fixture's controller
 * before calling setters, so that isModified can see the change. The damage test packs one model
 * and unpacks the record into a new one, and installKeysFor must run on the source before packed
 * is called.
 */
#include "CatalogueTestSupport.h"
#include "BehaviourTestSupport.h"

#include "catalogue/behaviour/VqModelComponentDamage.h"
#include "catalogue/behaviour/VqModelComponentSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace catalogue_test;

namespace {

using SpawnerTest = CatalogueTest;

TEST_F(SpawnerTest, IntervalsSpreadEvenlyOverTheVariation)
{
    // A new spawner has rate 1 and no variation, so the interval is exactly 1.
    auto spawner = VqModelController::createModel<VqModelComponentSpawner>();
    EXPECT_EQ(spawner->randomSpawnInterval(), 1.0f) << "rate 1, no variation";

    // Rate 2 with variable value 0.5 should keep every draw within [1.5, 2.5]. Over 2000 draws the
    // lowest should also fall below 1.55 and the highest above 2.45, which shows the draws reach
    // both ends and do not bunch in the middle.
    spawner->attribute("Spawn Rate")->setFromDictionary(textRecord({{"value", "2"}, {"variableValue", "0.5"}}));
    float lowest = 10.0f;
    float highest = 0.0f;
    for (int draw = 0; draw < 2000; ++draw) {
        const float interval = spawner->randomSpawnInterval();
        lowest = std::min(lowest, interval);
        highest = std::max(highest, interval);
    }
    EXPECT_GE(lowest, 1.5f);
    EXPECT_LT(lowest, 1.55f);
    EXPECT_LE(highest, 2.5f);
    EXPECT_GT(highest, 2.45f);

    // With variation 0 the draw comes out as the rate itself.
    spawner->attribute("Spawn Rate")->setFromDictionary(textRecord({{"value", "2"}, {"variableValue", "0"}}));
    EXPECT_EQ(spawner->randomSpawnInterval(), 2.0f);
}

TEST_F(SpawnerTest, SettersStoreAndTellTheController)
{
    auto spawner = VqModelController::createModel<VqModelComponentSpawner>();
    // The spawner is added to the controller first so that the setters' changes show up in
    // isModified.
    controller().addModel(spawner);
    spawner->setSpawnAction("kShootingSpawning");
    spawner->setSpawnRate(1.0f);
    EXPECT_EQ(spawner->spawnAction(), "kShootingSpawning");
    EXPECT_TRUE(controller().isModified());
}

TEST_F(SpawnerTest, DamageIsWholeHitPoints)
{
    auto damage = VqModelController::createModel<VqModelComponentDamage>();
    EXPECT_EQ(damage->damage(), 1);
    damage->setDamage(3);
    EXPECT_EQ(damage->damage(), 3);

    // Each pair holds a stored float and the hit points expected after a pack and unpack. 2.9 and
    // -2.9 truncate toward zero to 2 and -2, NaN reads as 0, and 1e20 saturates at INT_MAX rather
    // than overflowing.
    const std::pair<float, int> fileValues[] = {{2.9f, 2}, {-2.9f, -2}, {std::numeric_limits<float>::quiet_NaN(), 0},
                                                {1e20f, std::numeric_limits<int>::max()}};
    for (const auto& [value, hitPoints] : fileValues) {
        auto source = VqModelController::createModel<VqModelComponentDamage>();
        static_cast<VqAttributeFloat*>(source->attribute("Damage"))->setValue(value);
        // The loaded model gets the value only through the packed map, so these cases check the
        // conversion on the unpack path.
        installKeysFor({source.get()});
        auto loaded = VqModelController::createModel<VqModelComponentDamage>();
        loaded->unpack(packed(*source).map);
        EXPECT_EQ(loaded->damage(), hitPoints) << value;
    }
}

} // namespace
