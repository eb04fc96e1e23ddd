/*
 * Tests the atlas model's size defaults, the clamping of its width attribute, and that sprites()
 * picks out sprite children only.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/media/VqModelAtlas.h"
#include "catalogue/objects/VqModelObject.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using AtlasTest = CatalogueTest;

TEST_F(AtlasTest, SizesDefaultAndClampToTheEditorsRange)
{
    auto atlas = VqModelController::createModel<VqModelAtlas>();
    EXPECT_FLOAT_EQ(atlas->width(), 2048.0f);
    EXPECT_FLOAT_EQ(atlas->height(), 2048.0f);
    EXPECT_FLOAT_EQ(atlas->padding(), 4.0f);
    auto* width = static_cast<VqAttributeFloat*>(atlas->attribute("width"));
    // Setting the width through the generic attribute clamps it: 10000 becomes the upper bound
    // 4096, and 1 becomes the lower bound 128.
    width->setValue(10000.0f);
    EXPECT_FLOAT_EQ(atlas->width(), 4096.0f);
    width->setValue(1.0f);
    EXPECT_FLOAT_EQ(atlas->width(), 128.0f);
}

TEST_F(AtlasTest, ListsItsSpriteChildren)
{
    auto atlas = VqModelController::createModel<VqModelAtlas>();
    auto sprite = VqModelController::createModel<VqModelSprite>();
    atlas->addChild(VqModelController::createModel<VqModelObject>(), true);
    atlas->addChild(sprite, true);
    EXPECT_EQ(atlas->sprites(), (std::vector<std::shared_ptr<VqModelSprite>>{sprite}));
    // With true as the first argument the clone gets its own sprite models, so the copy's sprite
    // is a different object.
    auto copy = std::static_pointer_cast<VqModelAtlas>(atlas->clone(true, false));
    ASSERT_EQ(copy->sprites().size(), 1u);
    EXPECT_NE(copy->sprites()[0], sprite);
}

} // namespace
