/*
 * Tests the outlines and sizes of shaped field objects. Each class listed in kOwnOutlines is
 * created by name through the controller and must come with a square collision shape centred on
 * the origin, with the listed side. A shallow clone either gets its own equal box or shares the
 * same shape object, as the table says. Emitters and paths report a smaller content size and no
 * shape. The file also checks mirror scale clamping with NaN axes, and the logic object's modifier
 * flags and affected asset id parsing.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/fieldobjects/VqModelObjectGatekeeper.h"
#include "catalogue/fieldobjects/VqModelObjectLight.h"
#include "catalogue/fieldobjects/VqModelObjectLogic.h"
#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "catalogue/fieldobjects/VqModelObjectParticles.h"
#include "catalogue/fieldobjects/VqModelObjectPath.h"
#include "catalogue/fieldobjects/VqModelObjectScreenJump.h"
#include "catalogue/fieldobjects/VqModelObjectTeleport.h"
#include "catalogue/fieldobjects/VqModelObjectTrail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace catalogue_test;

namespace {

// Each row holds the class name, the side of its box and whether a shallow clone shares the very
// same shape object.
struct OwnOutline {
    const char* className;
    float side;
    bool copiesShareIt;
};

// Only the teleport row shares its shape; every other class gives each copy a new box.
const OwnOutline kOwnOutlines[] = {
    {VqModelObjectGatekeeper::kClassName, 60, false}, {VqModelObjectLogic::kClassName, 60, false},
    {VqModelObjectMirror::kClassName, 10, false},     {VqModelObjectScreenJump::kClassName, 60, false},
    {VqModelObjectParticles::kClassName, 10, false},  {VqModelObjectTeleport::kClassName, 60, true},
    {VqModelObjectTrail::kClassName, 10, false},      {VqModelObjectLight::kClassName, 10, false},
};

std::vector<CCPoint> centredBox(float side)
{
    // A side of 60 gives corners at ±30, listed from bottom-left going counter-clockwise.
    const float half = side / 2;
    return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}

using ShapedObjectTest = CatalogueTest;

TEST_F(ShapedObjectTest, OwnOutlineIsACentredBoxThatCopiesGetOrShare)
{
    for (const OwnOutline& expected : kOwnOutlines) {
        SCOPED_TRACE(expected.className);
        auto object = castToModelObject(controller().createModel(expected.className));
        ASSERT_NE(object, nullptr);
        auto shape = object->collisionShape();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->points(), centredBox(expected.side));
        // The content size is 60 by 60 for every listed class, even those whose box side is 10.
        EXPECT_EQ(object->contentSize(0.0f), CCSize(60, 60));

        // A copied gatekeeper gets a box too, or its gate would never trigger.
        auto copy = castToModelObject(object->clone(false, false));
        ASSERT_NE(copy->collisionShape(), nullptr);
        // The shapes are compared by pointer, so this is true only for the teleport row.
        EXPECT_EQ(copy->collisionShape() == shape, expected.copiesShareIt);
        EXPECT_EQ(copy->collisionShape()->points(), centredBox(expected.side));
    }
}

TEST_F(ShapedObjectTest, EmittersAndPathsAreSmallMarkersWithTheirAssetsOutline)
{
    for (const char* className : {VqModelObjectParticlesEmitter::kClassName, VqModelObjectPath::kClassName}) {
        SCOPED_TRACE(className);
        auto object = castToModelObject(controller().createModel(className));
        // Both classes report a content size of 30 by 30.
        EXPECT_EQ(object->contentSize(0.0f), CCSize(30, 30));
        EXPECT_EQ(object->collisionShape(), nullptr) << "no asset, no outline";
    }
}

TEST_F(ShapedObjectTest, MirrorScaleStaysInRangeAndANaNAxisBecomesZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each pair is a scale set and the scale read back: -1 by 50 becomes 0 by 40.96, so both axes
    // are clamped; 2 by 3 is kept; a NaN axis becomes 0 while the other axis stays.
    const std::pair<CCPoint, CCPoint> cases[] = {
        {{-1, 50}, {0, 40.96f}}, {{2, 3}, {2, 3}}, {{nan, 1}, {0, 1}}, {{1, nan}, {1, 0}}};
    auto mirror = VqModelController::createModel<VqModelObjectMirror>();
    for (const auto& [scale, kept] : cases) {
        mirror->setScale(scale);
        EXPECT_EQ(mirror->scale(0.0f, 0), kept) << scale.x << "," << scale.y;
    }
}

TEST_F(ShapedObjectTest, LogicModifiersCountOnceGiven)
{
    auto logic = VqModelController::createModel<VqModelObjectLogic>();
    EXPECT_FALSE(logic->hasPositionModifierX() || logic->hasPositionModifierY() || logic->hasScaleModifierX() ||
                 logic->hasScaleModifierY() || logic->hasLinearVelocityModifier() || logic->hasRotationModifier() ||
                 logic->hasAngularVelocityModifier());
    auto* velocity = static_cast<VqAttributePoint*>(logic->attribute("Linear Velocity Modifier"));
    // Making the linear velocity point non-empty turns on both the modifier and its Y part.
    velocity->setEmpty(false, true);
    EXPECT_TRUE(logic->hasLinearVelocityModifier());
    EXPECT_TRUE(logic->hasLinearVelocityModifierY());

    // The id is read from leading digits: "12abc" gives 12, and text starting with letters, or
    // empty text, gives 0.
    const std::pair<const char*, unsigned> ids[] = {{"12abc", 12}, {"abc12", 0}, {"", 0}};
    for (const auto& [text, id] : ids) {
        static_cast<VqAttributeStringList*>(logic->attribute("Affected asset"))->setValue(text, true);
        EXPECT_EQ(logic->affectedAssetId(), id) << text;
    }
}

} // namespace
