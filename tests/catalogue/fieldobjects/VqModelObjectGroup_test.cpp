/*
 * Tests a group's character count as characters and other models are added and removed. It checks
 * that clones of a group start with no children but are registered with the controller. It also
 * checks that an instance model takes its answers (reference, spawner, spawn interval) from the
 * placed object named by its "Reference" connection. Instances are pointed at their target through
 * a connections dictionary built by the fixture helper, so the tests go through the same call a
 * loaded record goes through.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"
#include "catalogue/fieldobjects/VqModelObjectInstance.h"
#include "catalogue/media/VqModelSound.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

// A class below the placed character: the group counts exactly placed characters.
class TestDerivedCharacter : public VqModelClass<TestDerivedCharacter, VqModelObjectAssetCharacter> {
public:
    static constexpr const char kClassName[] = "TestDerivedCharacter";
    TestDerivedCharacter() : VqModelClass("") {}
};

using GroupTest = CatalogueTest;

TEST_F(GroupTest, CountsItsCharactersAsChildrenComeAndGo)
{
    auto group = VqModelController::createModel<VqModelObjectGroup>();
    auto first = VqModelController::createModel<VqModelObjectAssetCharacter>();
    group->addChild(first, true);
    group->addChild(VqModelController::createModel<VqModelObjectAssetCharacter>(), true);
    group->addChild(VqModelController::createModel<VqModelObjectAssetUnit>(), true);
    // Four children are added but the count is 2: the unit and the derived class are both left
    // out, and only the two plain characters count.
    group->addChild(VqModelController::createModel<TestDerivedCharacter>(), true);
    EXPECT_EQ(group->characterCount(), 2u);
    // Removing one counted child drops the count from 2 to 1, so the count follows removals as
    // well as additions.
    group->removeChild(first, true);
    EXPECT_EQ(group->characterCount(), 1u);
    group->removeAllChildren(true);
    EXPECT_EQ(group->characterCount(), 0u);
}

TEST_F(GroupTest, CopiesNeverTakeTheChildren)
{
    auto group = VqModelController::createModel<VqModelObjectGroup>();
    // The original is registered before cloning, and each copy must end up registered as well.
    controller().addModel(group);
    group->addChild(VqModelController::createModel<VqModelObjectAssetCharacter>(), true);
    // Both a shallow and a deep clone are checked, and neither may carry the character over, so
    // the copy's count is 0 in both.
    for (bool deep : {false, true}) {
        auto copy = std::static_pointer_cast<VqModelObjectGroup>(group->clone(deep, true));
        EXPECT_TRUE(copy->children().empty());
        EXPECT_EQ(copy->characterCount(), 0u);
        EXPECT_TRUE(controller().isRegistered(*copy));
    }
}

class InstanceTest : public CatalogueTest {
protected:
    // Points "Reference" at the model of that id, as a connections record does.
    static void refer(VqModel& instance, unsigned id)
    {
        CCDictionary* record = CCDictionary::create();
        CCDictionary* reference = CCDictionary::create();
        // The id is written as decimal text under "value", nested in a dictionary keyed
        // "Reference"; for id 12 the record is {"Reference": {"value": "12"}}.
        reference->setObject(CCString::createWithFormat("%u", id), "value");
        record->setObject(reference, "Reference");
        instance.initConnectionsWithDictionary(record);
    }
};

TEST_F(InstanceTest, WithoutAReferenceItShowsAndSpawnsNothing)
{
    auto instance = VqModelController::createModel<VqModelObjectInstance>();
    // With no reference, every answer falls back to an empty value: a null reference, no spawner,
    // an interval of 0 and no sprite container.
    EXPECT_EQ(instance->reference(), nullptr);
    EXPECT_FALSE(instance->hasSpawner());
    EXPECT_EQ(instance->spawnInterval(), 0.0f);
    EXPECT_EQ(instance->spriteContainer(), nullptr);

    auto sound = VqModelController::createModel<VqModelSound>();
    controller().addModel(sound);
    // The sound is registered so the id resolves to a real model, yet the reference still reads
    // null because a sound is not accepted as the target.
    refer(*instance, sound->id());
    EXPECT_EQ(instance->reference(), nullptr) << "a sound is no placed object";
}

TEST_F(InstanceTest, AnswersAsTheObjectItRefersTo)
{
    auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
    controller().addModel(unit);
    // The spawner flag and rate are set on the unit, and the instance must report them unchanged,
    // so a rate of 2.5 comes back as an interval of 2.5.
    unit->setHasSpawner(true);
    unit->setSpawnRate(2.5f);
    auto instance = VqModelController::createModel<VqModelObjectInstance>();
    refer(*instance, unit->id());
    EXPECT_EQ(instance->reference(), unit) << "a unit is a kind of placed object";
    EXPECT_TRUE(instance->hasSpawner());
    EXPECT_EQ(instance->spawnInterval(), 2.5f);
}

TEST_F(InstanceTest, CopiesReferToTheSameObjectAndLeaveItsListWhenGone)
{
    auto unit = VqModelController::createModel<VqModelObjectAssetUnit>();
    controller().addModel(unit);
    auto instance = VqModelController::createModel<VqModelObjectInstance>();
    refer(*instance, unit->id());
    {
        // The copy lives only in this block, so the unit lists two referencing attributes only
        // while the copy exists.
        auto copy = std::static_pointer_cast<VqModelObjectInstance>(instance->clone(false, false));
        EXPECT_EQ(copy->reference(), unit);
        EXPECT_EQ(unit->referencingAttributes().size(), 2u);
    }
    // After the copy is destroyed, only the original instance's "Reference" attribute stays in the
    // unit's list.
    ASSERT_EQ(unit->referencingAttributes().size(), 1u);
    EXPECT_EQ(unit->referencingAttributes().front(), instance->attribute("Reference"));
}

} // namespace
