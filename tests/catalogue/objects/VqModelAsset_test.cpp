/*
 * Tests the asset model's collision outline: its attributes and when hasValidCollisionShape holds,
 * how setBoxCollisionShape and setBoxCollisionShapeFromContainer build or extend the outline, that
 * outlines of unregistered assets stay out of the controller, and that a clone gets an outline of
 * its own. Models are made through VqModelController::createModel and registered only where the
 * controller's view of them is under test.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/objects/VqModelAsset.h"
#include "catalogue/media/VqModelCircle.h"
#include "catalogue/media/VqModelSpriteContainer.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using AssetTest = CatalogueTest;

TEST_F(AssetTest, ValidShapeNeedsAnOutlineWithPointsThatMakesAFixture)
{
    auto asset = VqModelController::createModel<VqModelAsset>();
    // The attributes come in their stored order, and a new asset has no sprite container.
    EXPECT_EQ(attributeNames(*asset), (std::vector<std::string>{"Name", "Collision Shape"}));
    EXPECT_EQ(asset->spriteContainer(), nullptr);
    EXPECT_FALSE(asset->hasValidCollisionShape(1.0f, 1.0f)) << "no outline";

    auto* shape = static_cast<VqAttributeShape*>(asset->attribute("Collision Shape"));
    auto circle = VqModelController::createModel<VqModelCircle>();
    // The outline is set through the attribute's own setter; an outline with no points still fails
    // the check.
    shape->setValue(circle, true);
    EXPECT_FALSE(asset->hasValidCollisionShape(1.0f, 1.0f)) << "no points";
    circle->addPoint({0, 0}, true);
    circle->addPoint({10, 0}, true);
    EXPECT_TRUE(asset->hasValidCollisionShape(1.0f, 1.0f));
    EXPECT_EQ(asset->collisionShape(), circle);
}

TEST_F(AssetTest, BoxShapeIsMadeRegisteredOnceAndThenAppendedTo)
{
    auto asset = VqModelController::createModel<VqModelAsset>();
    // Registered first, so the outline setBoxCollisionShape makes is registered along with it.
    controller().addModel(asset);
    asset->setBoxCollisionShape({40, 20}, {0, 0});
    auto shape = asset->collisionShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(controller().isRegistered(*shape));
    // A box outline has four points, one per corner.
    EXPECT_EQ(shape->pointCount(), 4u);
    EXPECT_TRUE(asset->hasValidCollisionShape(1.0f, 1.0f));

    auto container = VqModelController::createModel<VqModelSpriteContainer>();
    auto sprite = VqModelController::createModel<VqModelSprite>();
    static_cast<VqAttributeSize*>(sprite->attribute("Size"))->setValue(CCSize(30, 10), true);
    container->addChild(sprite, true);
    container->setOrigin({5, 0});
    // The container's size comes from its 30 x 10 sprite and its origin is moved to (5, 0); the
    // outline grows from 4 to 8 points, index 4 being the first one appended.
    asset->setBoxCollisionShapeFromContainer(*container);
    EXPECT_EQ(asset->collisionShape(), shape) << "an existing outline is kept";
    ASSERT_EQ(shape->pointCount(), 8u);
    EXPECT_EQ(shape->pointAt(4), CCPoint(-20, -5));
}

TEST_F(AssetTest, UnregisteredAssetsLeaveNoOutlinesInTheCatalogue)
{
    const std::size_t before = controller().getModels<VqModelPolygon>().size();
    // Fifty rounds, so any outline left in the controller shows in the polygon count compared
    // after the loop.
    for (int i = 0; i < 50; ++i) {
        auto asset = VqModelController::createModel<VqModelAsset>();
        asset->setBoxCollisionShape({40, 20}, {0, 0});
        ASSERT_NE(asset->collisionShape(), nullptr);
        EXPECT_FALSE(controller().isRegistered(*asset->collisionShape()));
    }
    EXPECT_EQ(controller().getModels<VqModelPolygon>().size(), before);
}

TEST_F(AssetTest, CopiesOwnTheirOutline)
{
    auto asset = VqModelController::createModel<VqModelAsset>();
    asset->setBoxCollisionShape({40, 20}, {0, 0});
    // The copy must hold a different outline model whose points equal the source's.
    auto copy = std::static_pointer_cast<VqModelAsset>(asset->clone(false, false));
    ASSERT_NE(copy->collisionShape(), nullptr);
    EXPECT_NE(copy->collisionShape(), asset->collisionShape());
    EXPECT_EQ(copy->collisionShape()->points(), asset->collisionShape()->points());
}

} // namespace
