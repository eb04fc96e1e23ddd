/*
 * Tests the linker that joins two objects. It checks the linker's attribute list and defaults, how
 * setObjects moves references and whether it notifies observers, and how collectReferencingModels
 * finds linkers pointing at an object, either directly or by following chains of linked objects.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/gameobjects/VqModelLinker.h"
#include "model/VqModelObserver.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace catalogue_test;

namespace {

using LinkerTest = CatalogueTest;
using Models = std::vector<std::shared_ptr<VqModel>>;

struct ChangeCounter : VqModelObserver {
    // Counts every change notification the observed model sends.
    void modelChanged(const std::shared_ptr<VqModel>&) override { ++changes; }
    int changes = 0;
};

std::shared_ptr<VqModelObject> newObject()
{
    return VqModelController::createModel<VqModelObject>();
}

std::shared_ptr<VqModelLinker> join(const std::shared_ptr<VqModelObject>& a, const std::shared_ptr<VqModelObject>& b)
{
    auto linker = VqModelController::createModel<VqModelLinker>();
    // True is passed here, as in the silent call below, so building a linker sends no notice.
    linker->setObjects(a, b, true);
    return linker;
}

// Sorting by pointer lets results be compared whatever order they were found in.
Models sorted(Models models)
{
    std::sort(models.begin(), models.end());
    return models;
}

TEST_F(LinkerTest, NewLinkerHasItsDefaults)
{
    auto linker = VqModelController::createModel<VqModelLinker>();
    EXPECT_EQ(attributeNames(*linker),
              (std::vector<std::string>{"Name", "Object A", "Object B", "Speed", "Torque", "Button Activated"}));
    EXPECT_EQ(linker->torque(), 200.0f);
    EXPECT_EQ(linker->speed(), 0.0f);
    EXPECT_FALSE(linker->buttonActivated());
}

TEST_F(LinkerTest, SettingObjectsMovesTheReferencesAndNotifiesUnlessSilent)
{
    auto a = newObject();
    auto b = newObject();
    auto c = newObject();
    auto linker = join(a, b);
    EXPECT_EQ(a->referencingAttributes().size(), 1u);
    ChangeCounter counter;
    linker->addObserver(&counter);
    // Setting the same pair again with false still notifies once.
    linker->setObjects(a, b, false);
    EXPECT_EQ(counter.changes, 1) << "the same objects still notify";
    // With true no notice is sent; b loses its reference and c becomes object B.
    linker->setObjects(a, c, true);
    EXPECT_EQ(counter.changes, 1);
    EXPECT_TRUE(b->referencingAttributes().empty());
    EXPECT_EQ(linker->objectB(), c);
    linker->removeObserver(&counter);
}

TEST_F(LinkerTest, ReferencingLinkersAreFoundDirectlyOrAlongChains)
{
    auto first = newObject();
    auto second = newObject();
    auto third = newObject();
    auto l1 = join(first, second);
    auto l2 = join(second, third);
    EXPECT_EQ(collectReferencingModels(first, false), (Models{l1}));
    // With chains on, the search from first reaches l1, then second through l1, then l2 through
    // second.
    EXPECT_EQ(sorted(collectReferencingModels(first, true)), sorted(Models{l1, l2}));

    auto l3 = join(third, first);
    // Adding l3 closes the cycle first, second, third, first; the search still ends and lists each
    // of the three linkers once.
    EXPECT_EQ(sorted(collectReferencingModels(second, true)), sorted(Models{l1, l2, l3})) << "a cycle ends";
    EXPECT_EQ(sorted(collectReferencingModels(first, false)), sorted(Models{l1, l3}));
    auto self = join(first, first);
    // The self link joins first to itself and is counted once, so with l1 and l3 the total is 3.
    EXPECT_EQ(collectReferencingModels(first, false).size(), 3u) << "a linker is listed once";
    // A null object, or an object no linker uses, gives an empty list.
    EXPECT_TRUE(collectReferencingModels(nullptr, true).empty());
    EXPECT_TRUE(collectReferencingModels(newObject(), true).empty());
}

} // namespace
