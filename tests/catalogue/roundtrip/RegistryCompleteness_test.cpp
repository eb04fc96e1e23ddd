/*
 * Checks that the controller registers every class name of catalogueClassOrder, which must hold 74
 * names, and in the same order. Missing names are gathered first, so a failure prints exactly
 * which classes are absent before the whole-list comparison reports any reordering.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/VqCatalogueGroups.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace catalogue_test;

namespace {

using RegistryCompletenessTest = CatalogueTest;

TEST_F(RegistryCompletenessTest, EveryClassOfTheEditorsTableIsRegisteredInItsOrder)
{
    const auto& registered = controller().registeredClassNames();
    std::vector<std::string> missing;
    for (const std::string& name : catalogueClassOrder()) {
        if (std::find(registered.begin(), registered.end(), name) == registered.end()) {
            missing.push_back(name);
        }
    }
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
    EXPECT_EQ(catalogueClassOrder().size(), 74u);
    EXPECT_EQ(registered, catalogueClassOrder());
}

} // namespace
