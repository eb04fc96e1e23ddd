/*
 * Tests a level section model: its attribute order and defaults, change notification on new values
 * only, the object list it derives from its children, and what shallow and deep copies share or
 * rebuild. The helpers make named image objects and linkers joining two objects. The deep copy
 * test builds a section where one linker reaches an object outside it and an object group mixes
 * inside and outside members, to check how linkers and groups are remapped onto the copies.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/gameobjects/VqModelLinker.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "model/VqModelObserver.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using LevelSectionTest = CatalogueTest;

// Counts attributeChanged calls, whichever attribute and value are reported.
struct ChangeCounter : VqModelObserver {
    void attributeChanged(VqBaseAttribute*, int) override { ++changes; }
    int changes = 0;
};

std::shared_ptr<VqModelObjectImage> newObject(const std::string& name)
{
    auto object = VqModelController::createModel<VqModelObjectImage>();
    object->setName(name);
    return object;
}

std::shared_ptr<VqModelLinker> newLinker(const std::shared_ptr<VqModelObject>& a, const std::shared_ptr<VqModelObject>& b)
{
    auto linker = VqModelController::createModel<VqModelLinker>();
    linker->setObjects(a, b, true);
    return linker;
}

TEST_F(LevelSectionTest, NewSectionHasItsDefaultsInPackOrder)
{
    auto section = VqModelController::createModel<VqModelLevelSection>();
    EXPECT_EQ(attributeNames(*section), (std::vector<std::string>{"Name", "Init Section", "Muted", "Solo",
                                                                  "Start Distance", "End Distance", "Width",
                                                                  "Play Cooldown"}));
    // Default end distance is -1.
    EXPECT_EQ(section->endDistance(), -1.0f);
    section->attributeOfClass<VqAttributeFloat>("Play Cooldown")->setValue(3.9f);
    // The float attribute is read back as an integer by truncation: 3.9 gives 3, not 4.
    EXPECT_EQ(section->playCooldown(), 3);

    ChangeCounter counter;
    section->addObserver(&counter);
    // Only the first setSolo(true) is a new value. The repeat and setMuted(false) match what is
    // already stored, so the count is 1.
    section->setSolo(true);
    section->setSolo(true);
    section->setMuted(false);
    EXPECT_EQ(counter.changes, 1) << "only a new value notifies";
    section->removeObserver(&counter);
}

TEST_F(LevelSectionTest, ObjectListFollowsTheChildren)
{
    auto section = VqModelController::createModel<VqModelLevelSection>();
    auto first = newObject("first");
    auto second = newObject("second");
    // Children are first, a linker, second. Once first is removed, second is object 0, and index 1
    // gives nullptr because the linker is not counted as an object.
    section->addChild(first, true);
    section->addChild(VqModelController::createModel<VqModelLinker>(), true);
    section->addChild(second, true);
    section->removeChild(first, true);
    EXPECT_EQ(section->objectAt(0), second);
    EXPECT_EQ(section->objectAt(1), nullptr);
    // Clearing the children empties the object list too, so index 0 gives nullptr.
    section->removeAllChildren(true);
    EXPECT_EQ(section->objectAt(0), nullptr);
}

TEST_F(LevelSectionTest, ShallowCopySharesEveryChild)
{
    auto section = VqModelController::createModel<VqModelLevelSection>();
    auto a = newObject("a");
    auto b = newObject("b");
    auto linker = newLinker(a, b);
    for (const std::shared_ptr<VqModel>& child : std::vector<std::shared_ptr<VqModel>>{a, linker, b}) {
        section->addChild(child, true);
    }
    // These counters are copied by clone along with the attributes.
    section->cooldownCounter = 2;
    section->placedDistance = 150.0f;
    // A shallow clone holds the same child pointers, linker included, rather than copies.
    auto copy = std::static_pointer_cast<VqModelLevelSection>(section->clone(false, false));
    EXPECT_EQ(copy->children(), section->children());
    EXPECT_EQ(copy->objects(), section->objects());
    EXPECT_EQ(copy->cooldownCounter, 2);
    EXPECT_EQ(copy->placedDistance, 150.0f);
}

TEST_F(LevelSectionTest, DeepCopyJoinsItsLinkersToTheCopiedObjects)
{
    auto section = VqModelController::createModel<VqModelLevelSection>();
    // The section is registered so that its deep copy is registered as well, as checked below.
    controller().addModel(section);
    auto a = newObject("a");
    auto b = newObject("b");
    auto outside = newObject("outside");
    auto linker = newLinker(a, b);
    auto dangling = newLinker(a, outside);
    auto group = VqModelController::createModel<VqModelObjectGroup>();
    group->addChild(b, true);
    group->addChild(outside, true);
    group->addChild(a, true);
    // Children are linker, a, dangling, group, b. The dangling linker reaches outside, an object
    // that is only in the group, not in the section.
    for (const std::shared_ptr<VqModel>& child :
         std::vector<std::shared_ptr<VqModel>>{linker, a, dangling, group, b}) {
        section->addChild(child, true);
    }

    auto copy = std::static_pointer_cast<VqModelLevelSection>(section->clone(true, true));
    EXPECT_TRUE(controller().isRegistered(*copy));
    // Four children remain: the copies of a, group and b, then the copied linker last. The
    // dangling linker is dropped.
    ASSERT_EQ(copy->children().size(), 4u) << "the linker to an object outside the section is left out";
    auto copiedA = copy->objectAt(0);
    auto copiedB = copy->objectAt(2);
    auto copiedGroup = modelCast<VqModelObjectGroup>(copy->objectAt(1));
    ASSERT_NE(copiedGroup, nullptr);
    EXPECT_NE(copiedGroup, group);
    // Group members the section also held, a and b, are replaced by their copies in place. outside
    // is kept as the same shared object.
    EXPECT_EQ(copiedGroup->children(), (std::vector<std::shared_ptr<VqModel>>{copiedB, outside, copiedA}))
        << "the copied group holds the copies, and what the section did not hold itself";
    EXPECT_EQ(group->children(), (std::vector<std::shared_ptr<VqModel>>{b, outside, a}));
    ASSERT_NE(copiedA, nullptr);
    ASSERT_NE(copiedB, nullptr);
    EXPECT_NE(copiedA, a);
    EXPECT_EQ(copiedA->name(), "a");
    EXPECT_EQ(copiedB->name(), "b");
    auto copiedLinker = modelCast<VqModelLinker>(copy->children().back());
    ASSERT_NE(copiedLinker, nullptr) << "linkers come last";
    EXPECT_NE(copiedLinker, linker);
    EXPECT_EQ(copiedLinker->objectA(), copiedA);
    EXPECT_EQ(copiedLinker->objectB(), copiedB);
    EXPECT_EQ(linker->objectA(), a) << "the source keeps its links";
    // Only the copied linker refers to copiedA: the source linker still points at a, and the
    // dangling linker was never copied.
    EXPECT_EQ(collectReferencingModels(copiedA, false),
              (std::vector<std::shared_ptr<VqModel>>{copiedLinker}));
}

} // namespace
