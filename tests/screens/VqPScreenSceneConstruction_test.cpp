// The game field's construction and teardown: the scene it makes, the overlay, the flash
// sprite, the physics world's gravity, the background scales and the shared input
// controller.
#include "ScreenGraphTestSupport.h"

#include "catalogue/gameobjects/VqModelObjectBackground.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "objects/widgets/VqPObjectAccelerometer.h"
#include "screens/VqPObjectBackgroundLayer.h"
#include "screens/VqPScreenScene.h"

#include "base/CCArray.h"
#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "sprites/CCSprite.h"

#include <box2d/b2_world.h>

#include <gtest/gtest.h>

namespace {

using screens_test::ScreenGraphTest;

// Fixture over ScreenGraphTest with two static readers for results; each test sets the current
// screen before it builds a scene, because createScene builds the field of whichever world is
// current.
class FieldConstructionTest : public ScreenGraphTest {
protected:
    // The field of the current world, held by the returned scene.
    static VqPScreenScene* fieldOf(CCScene* scene)
    {
        // The field is looked up as the scene's child at tag 0. A null scene and a child of
        // another class both give null, so each test can ASSERT_NE on the result before using it.
        return scene == nullptr ? nullptr : dynamic_cast<VqPScreenScene*>(scene->getChildByTag(0));
    }
    static CCPoint scaleOf(const VqModelObjectBackground& background)
    {
        // Reads the point attribute named "Scale" and dereferences it unchecked, so every
        // VqModelObjectBackground is expected to carry that attribute.
        return background.attributeOfClass<VqAttributePoint>("Scale")->value();
    }
};

// World1 is the world whose field gets an overlay. The checks cover the overlay's parent, z order
// and model key, the world layer's parent, the physics world, and the controller being the shared
// one.
TEST_F(FieldConstructionTest, SceneHoldsTheFieldAtTagZeroWithTheWorldsOverlay)
{
    screens().setCurrentScreen("World1");
    VqPScreenScene* field = fieldOf(VqPScreenScene::createScene());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->model()->key(), "World1");
    ASSERT_NE(field->overlayUi(), nullptr) << "World1's UI link names Hud";
    EXPECT_EQ(field->overlayUi()->getParent(), field);
    // The overlay sits at z order 10000, so any child of the field with a smaller z order is drawn
    // beneath it.
    EXPECT_EQ(field->overlayUi()->getZOrder(), 10000);
    EXPECT_EQ(field->overlayUi()->model()->key(), "Hud");
    EXPECT_EQ(field->worldLayer()->getParent(), field);
    EXPECT_NE(field->physicsWorld(), nullptr);
    // After construction, the controller the field keeps is the one existingController reports, so
    // building a field leaves its own controller shared.
    EXPECT_EQ(field->inputController(), VqPInputController::existingController());
}

TEST_F(FieldConstructionTest, WithoutOverlayTheAccelerometerHasNoModelAndInputIsOn)
{
    screens().setCurrentScreen("World2");
    // Input is switched off before the build, so the check at the end shows that construction
    // turns it back on rather than reading a default.
    VqPInputController::sharedController()->setInputEnabled(false);
    VqPScreenScene* field = fieldOf(VqPScreenScene::createScene());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->overlayUi(), nullptr);
    // With no overlay, the shared accelerometer ends up with no model at all.
    EXPECT_EQ(VqPObjectAccelerometer::sharedInstance()->model(), nullptr);
    EXPECT_TRUE(VqPInputController::sharedController()->inputEnabled());
}

TEST_F(FieldConstructionTest, FlashSpriteCoversWindowAndStartsInvisible)
{
    screens().setCurrentScreen("World2");
    VqPScreenScene* field = fieldOf(VqPScreenScene::createScene());
    ASSERT_NE(field, nullptr);
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    CCSprite* flash = nullptr;
    // Every child is scanned and the last CCSprite found is kept, so the flash is taken to be the
    // last sprite in child order.
    for (unsigned i = 0; i < field->getChildrenCount(); ++i) {
        if (auto* sprite = dynamic_cast<CCSprite*>(field->getChildren()->objectAtIndex(i))) {
            flash = sprite;
        }
    }
    ASSERT_NE(flash, nullptr);
    // The drawn size is content size times scale. For example, a 480 by 320 window needs the flash
    // drawn at 576 by 384, a fifth larger on each axis.
    EXPECT_FLOAT_EQ(flash->getContentSize().width * flash->getScaleX(), window.width * 1.2f);
    EXPECT_FLOAT_EQ(flash->getContentSize().height * flash->getScaleY(), window.height * 1.2f);
    EXPECT_EQ(flash->getOpacity(), 0);
    // This compares positions in the children array, not z order values.
    EXPECT_GT(field->getChildren()->indexOfObject(flash), field->getChildren()->indexOfObject(field->worldLayer()))
        << "the flash draws above the world";
}

TEST_F(FieldConstructionTest, WorldGravityIsTheGameplayGravityUnscaled)
{
    screens().setCurrentScreen("World2");
    VqPScreenScene* field = fieldOf(VqPScreenScene::createScene());
    ASSERT_NE(field, nullptr);
    const b2Vec2 gravity = field->physicsWorld()->GetGravity();
    EXPECT_FLOAT_EQ(gravity.x, 0.0f);
    // The pair (0, -50) is compared exactly with what Box2D holds, so any conversion applied on
    // the way into b2World would fail here.
    EXPECT_FLOAT_EQ(gravity.y, -50.0f);
}

TEST_F(FieldConstructionTest, BackgroundScalesAtOrBelowZeroBecomeATenthUnlessHidden)
{
    screens().setCurrentScreen("World2");
    // The first field is built only to reach its scene model. The backgrounds added to that model
    // are seen by the second build further down.
    auto world = fieldOf(VqPScreenScene::createScene())->sceneModel();
    auto shown = makeModel<VqModelObjectBackground>();
    auto hidden = makeModel<VqModelObjectBackground>();
    // Both backgrounds start at (0, -2). Only the second is marked Hidden, so only the first
    // should be changed.
    shown->attributeOfClass<VqAttributePoint>("Scale")->setValue(CCPoint(0.0f, -2.0f), true);
    hidden->attributeOfClass<VqAttributePoint>("Scale")->setValue(CCPoint(0.0f, -2.0f), true);
    hidden->attributeOfClass<VqAttributeBool>("Hidden")->setValue(true);
    world->addChild(shown, true);
    world->addChild(hidden, true);

    // Building a second field runs the scale pass over the world model's children.
    ASSERT_NE(fieldOf(VqPScreenScene::createScene()), nullptr);
    // Each component at or below zero becomes 0.1: x goes from 0 to 0.1 and y from -2 to 0.1.
    EXPECT_FLOAT_EQ(scaleOf(*shown).x, 0.1f);
    EXPECT_FLOAT_EQ(scaleOf(*shown).y, 0.1f);
    EXPECT_FLOAT_EQ(scaleOf(*hidden).x, 0.0f) << "hidden backgrounds are skipped";
    // The hidden background keeps both components, including the negative y.
    EXPECT_FLOAT_EQ(scaleOf(*hidden).y, -2.0f);
}

TEST_F(FieldConstructionTest, EachShownBackgroundBecomesALayerAtItsDepth)
{
    screens().setCurrentScreen("World2");
    auto world = fieldOf(VqPScreenScene::createScene())->sceneModel();
    auto front = makeModel<VqModelObjectBackground>();
    auto back = makeModel<VqModelObjectBackground>();
    auto hidden = makeModel<VqModelObjectBackground>();
    // The Z Depth values 5 and -3 become layer z orders. The hidden background gets no layer.
    front->attributeOfClass<VqAttributeInt>("Z Depth")->setValue(5);
    back->attributeOfClass<VqAttributeInt>("Z Depth")->setValue(-3);
    hidden->attributeOfClass<VqAttributeBool>("Hidden")->setValue(true);
    // The backgrounds are added as front, back, hidden, and the expected depths follow that order.
    // So backgroundLayers keeps the order of the model's children, not z order.
    for (const auto& background : {front, back, hidden}) {
        world->addChild(background, true);
    }

    VqPScreenScene* field = fieldOf(VqPScreenScene::createScene());
    ASSERT_NE(field, nullptr);
    CCArray* layers = field->backgroundLayers();
    ASSERT_EQ(layers->count(), 2u);
    const int depths[] = {5, -3};
    for (unsigned i = 0; i < layers->count(); ++i) {
        auto* layer = dynamic_cast<VqPObjectBackgroundLayer*>(layers->objectAtIndex(i));
        ASSERT_NE(layer, nullptr);
        // Each layer is a child of the world layer, not of the field, so it moves with the world
        // layer.
        EXPECT_EQ(layer->getParent(), field->worldLayer());
        EXPECT_EQ(layer->getZOrder(), depths[i]);
        EXPECT_EQ(layer->typeFlags(), kVqTypeBackgroundLayer);
    }
}

// A field that goes while a newer field's controller is the shared one leaves it alone.
TEST_F(FieldConstructionTest, TeardownPurgesTheSharedControllerOnlyWhenItIsTheFieldsOwn)
{
    screens().setCurrentScreen("World2");
    // create() builds a bare field with no scene. Retaining each field lets it outlive the pool
    // drain below.
    VqPScreenScene* older = VqPScreenScene::create();
    older->retain();
    VqPScreenScene* newer = VqPScreenScene::create();
    newer->retain();
    // Draining the autorelease pool makes the release calls below the ones that end each field.
    CCPoolManager::sharedPoolManager()->finalize();
    VqPInputController* newerController = newer->inputController();
    // When the older field goes, the newer field's controller is still the one existingController
    // returns.
    older->release();
    EXPECT_EQ(VqPInputController::existingController(), newerController);
    newer->release();
    // The newer field owned the shared controller, so its release leaves no existing controller.
    EXPECT_EQ(VqPInputController::existingController(), nullptr);
}

} // namespace
