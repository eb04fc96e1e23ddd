/*
 * Tests the health and score components: their kind tests, default names, attribute order and
 * defaults, how float attributes read as whole numbers, and what survives a clone or a pack and
 * unpack. Each round trip calls installKeysFor on the source first, then unpacks into a freshly
 * created model, so values can reach it only through the packed record.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/components/VqModelComponentHealth.h"
#include "catalogue/components/VqModelComponentScore.h"
#include "catalogue/objects/VqModelCompound.h"

#include <gtest/gtest.h>

#include <limits>

using namespace catalogue_test;

namespace {

using ComponentTest = CatalogueTest;

TEST_F(ComponentTest, KindTestsStopAtTheComponentBase)
{
    auto health = VqModelController::createModel<VqModelComponentHealth>();
    auto score = VqModelController::createModel<VqModelComponentScore>();
    // Components are kinds of VqModelComponent but not of each other or of VqModelCompound.
    EXPECT_TRUE(health->isKindOf(typeHashOf<VqModelComponent>()));
    EXPECT_TRUE(score->isKindOf(typeHashOf<VqModelComponent>()));
    EXPECT_FALSE(health->isKindOf(typeHashOf<VqModelComponentScore>()));
    EXPECT_FALSE(health->isKindOf(typeHashOf<VqModelCompound>()));
    // A component has no sprite container.
    EXPECT_EQ(health->spriteContainer(), nullptr);
    EXPECT_EQ(health->name(), "Health");
    EXPECT_EQ(score->name(), "Score");
}

TEST_F(ComponentTest, HealthPacksItsAttributesInOrderAndReadsWholeNumbers)
{
    auto health = VqModelController::createModel<VqModelComponentHealth>();
    EXPECT_EQ(attributeNames(*health), (std::vector<std::string>{"Name", "Taking Damage Anim.", "Taking Damage Sound",
                                                                 "Death Delay", "Health", "Lives"}));
    EXPECT_EQ(health->health(), 1);
    EXPECT_EQ(health->lives(), 1);
    EXPECT_FLOAT_EQ(health->deathDelay(), 0.0f);
    EXPECT_EQ(health->takingDamageAnimation(), nullptr);
    EXPECT_EQ(health->takingDamageSound(), nullptr);

    struct Case {
        float stored;
        int read;
    };
    // Health and Lives read like damage: truncation toward zero, 3e9 saturating at INT_MAX because
    // it is beyond the int range, and NaN reading as 0.
    const Case cases[] = {{2.9f, 2}, {-2.9f, -2}, {3e9f, std::numeric_limits<int>::max()},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        static_cast<VqAttributeFloat*>(health->attribute("Health"))->setValue(c.stored);
        static_cast<VqAttributeFloat*>(health->attribute("Lives"))->setValue(c.stored);
        EXPECT_EQ(health->health(), c.read) << c.stored;
        EXPECT_EQ(health->lives(), c.read) << c.stored;
    }
}

TEST_F(ComponentTest, RemainingLivesAreNeitherPackedNorCopied)
{
    auto health = VqModelController::createModel<VqModelComponentHealth>();
    static_cast<VqAttributeFloat*>(health->attribute("Lives"))->setValue(3.0f);
    // Remaining lives is set to 2 while Lives is 3. Both the copy and the loaded model report 1,
    // so remaining lives does not come from the original or from Lives.
    health->setRemainingLives(2);
    auto copy = std::static_pointer_cast<VqModelComponentHealth>(health->clone(false, false));
    EXPECT_EQ(copy->remainingLives(), 1);
    EXPECT_EQ(copy->lives(), 3);

    installKeysFor({health.get()});
    auto record = packed(*health);
    auto loaded = VqModelController::createModel<VqModelComponentHealth>();
    loaded->unpack(record.map);
    EXPECT_EQ(loaded->lives(), 3);
    EXPECT_EQ(loaded->remainingLives(), 1);
}

TEST_F(ComponentTest, ScoreResetsOnlyWhatItsRecordSets)
{
    auto score = VqModelController::createModel<VqModelComponentScore>();
    EXPECT_FALSE(score->resetCoins());
    EXPECT_FALSE(score->resetPoints());
    EXPECT_FALSE(score->resetDistance());
    // Only Reset Points is turned on. After the round trip the other two flags still read false,
    // so unpacking sets only what the record holds.
    static_cast<VqAttributeBool*>(score->attribute("Reset Points"))->setValue(true);
    installKeysFor({score.get()});
    auto record = packed(*score);
    auto loaded = VqModelController::createModel<VqModelComponentScore>();
    loaded->unpack(record.map);
    EXPECT_TRUE(loaded->resetPoints());
    EXPECT_FALSE(loaded->resetCoins());
    EXPECT_FALSE(loaded->resetDistance());
}

} // namespace
