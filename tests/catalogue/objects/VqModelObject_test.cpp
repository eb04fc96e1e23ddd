#include "../CatalogueTestSupport.h"

#include "catalogue/VqModelComponentHealth.h"
#include "catalogue/VqModelComponentScore.h"
#include "catalogue/VqModelObject.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using ObjectTest = CatalogueTest;

TEST_F(ObjectTest, NewObjectHasPlacementDefaultsInPackOrder)
{
    auto object = VqModelController::createModel<VqModelObject>();
    EXPECT_EQ(object->name(), "Untitled");
    EXPECT_EQ(attributeNames(*object),
              (std::vector<std::string>{"Name", "Position", "Rotation", "Scale", "Opacity", "Z Depth", "Hidden"}));
    EXPECT_EQ(object->scale(0.0f, 0), CCPoint(1.0f, 1.0f));
    EXPECT_EQ(object->opacity(0.0f, 0), 1.0f);
    EXPECT_EQ(object->position(0.0f, 0), CCPoint());
    EXPECT_EQ(object->zDepth(), 0);
    EXPECT_FALSE(object->isHidden());
    EXPECT_EQ(object->contentSize(3.0f), CCSize(100.0f, 100.0f)) << "nothing shows it";
}

TEST_F(ObjectTest, ComponentsFollowTheChildrenThroughDeepClones)
{
    auto object = VqModelController::createModel<VqModelObject>();
    auto health = VqModelController::createModel<VqModelComponentHealth>();
    auto score = VqModelController::createModel<VqModelComponentScore>();
    object->addChild(VqModelController::createModel<VqModelObject>(), true);
    object->addChild(health, true);
    object->addChild(health, true);
    object->addChild(score, true);
    ASSERT_EQ(object->components().size(), 2u) << "a child is added once, and only components are listed";
    EXPECT_EQ(object->component<VqModelComponentScore>(), score);

    auto copy = std::static_pointer_cast<VqModelObject>(object->clone(true, false));
    ASSERT_EQ(copy->components().size(), 2u);
    auto copiedHealth = copy->component<VqModelComponentHealth>();
    ASSERT_NE(copiedHealth, nullptr);
    EXPECT_NE(copiedHealth, health) << "a deep clone has components of its own";
    EXPECT_EQ(firstChildOf<VqModelComponentHealth>(*copy), copiedHealth);

    object->removeChild(score, true);
    EXPECT_EQ(object->components(), (std::vector<std::shared_ptr<VqModelComponent>>{health}));
    object->removeAllChildren(true);
    EXPECT_TRUE(object->components().empty());
}

} // namespace
