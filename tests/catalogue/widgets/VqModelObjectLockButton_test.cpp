/*
 * Checks that the lock button has ten attributes more than a plain button, placed at fixed points
 * in its list, that clone keeps the same list, and that its Scene text reads as a numeric model
 * id.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/widgets/VqModelObjectLockButton.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace catalogue_test;

namespace {

using LockButtonTest = CatalogueTest;

// The attributes that follow `anchor` in the model's list.
std::vector<std::string> namesAfter(const VqModel& model, const std::string& anchor, std::size_t count)
{
    // Returns up to count names after anchor. The first min keeps the start at end when the anchor
    // is the last name, and the second min stops the range at end, so an anchor second to last
    // with count 3 yields one name.
    const auto names = attributeNames(model);
    auto at = std::find(names.begin(), names.end(), anchor);
    EXPECT_NE(at, names.end()) << anchor;
    const auto from = std::min(at + 1, names.end());
    return {from, from + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(count), names.end() - from)};
}

TEST_F(LockButtonTest, ItsAttributesStandAmongTheButtons)
{
    auto button = VqModelController::createModel<VqModelObjectLockButton>();
    EXPECT_EQ(namesAfter(*button, "Image Selected", 3),
              (std::vector<std::string>{"Locked Image", "Locked Image Selected", "Autohide"}));
    EXPECT_EQ(namesAfter(*button, "Action", 10),
              (std::vector<std::string>{"Unlock", "Price", "Store Identifier", "Destination", "World", "Scene",
                                        "Auto Follow", "Auto Lock", "Interval", "Back To"}));
    const auto button2 = VqModelController::createModel<VqModelObjectButton>();
    // The lock button has exactly ten attributes beyond those of a plain button.
    EXPECT_EQ(attributeNames(*button).size(), attributeNames(*button2).size() + 10);

    auto copy = std::static_pointer_cast<VqModelObjectLockButton>(button->clone(false, false));
    EXPECT_EQ(attributeNames(*copy), attributeNames(*button));
}

TEST_F(LockButtonTest, SceneIsAModelId)
{
    auto button = VqModelController::createModel<VqModelObjectLockButton>();
    // The text 17 reads as id 17. Both empty text and non-numeric text give 0.
    const std::pair<const char*, unsigned> cases[] = {{"17", 17}, {"", 0}, {"scene", 0}};
    for (const auto& [text, id] : cases) {
        static_cast<VqAttributeStringList*>(button->attribute("Scene"))->setValue(text, true);
        EXPECT_EQ(button->sceneId(), id) << text;
    }
}

} // namespace
