// One frame of a light beside a block: lit around its centre, dark behind the block.
#include "RenderTestSupport.h"

#include "catalogue/fieldobjects/VqModelObjectLight.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObject.h"
#include "objects/base/VqPhysicsUserData.h"
#include "objects/effects/VqPObjectAssetLight.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

namespace {

// Shadow caster for the scene: castsShadow always returns true, and it has no model behind it.
class Block : public VqPObject {
public:
    Block() : VqPObject(nullptr) {}
    bool castsShadow() override { return true; }
};

class LightDrawingTest : public RenderTest {};

TEST_F(LightDrawingTest, LitCentreAndShadowBehindTheBlock)
{
    // The solid 4x4 image is written at the light-map path before the light is made.
    writeSolidPng(dir, "data/fx/lightMap.png", 4, 4);
    b2World world(b2Vec2(0.0f, 0.0f));
    Block block;
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2BodyDef def;
    // Box2D gives a body a static type unless told otherwise, so this block stays put at (8.4,
    // 6.4) with half-size 0.5 on both axes.
    def.position.Set(8.4f, 6.4f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    // Ties the fixture to `block`, so that when a ray hits this fixture its castsShadow answer can
    // be asked.
    setPhysicsOwner(fixture.userData, &block);
    world.CreateBody(&def)->CreateFixture(&fixture);

    auto model = VqModelController::createModel<VqModelObjectLight>();
    model->attributeOfClass<VqAttributeFloat>("Radius")->setValue(4.0f);
    model->attributeOfClass<VqAttributeBool>("Cast Shadow")->setValue(true);
    auto* light = dynamic_cast<VqPObjectAssetLight*>(VqPObjectAsset::create(model));
    ASSERT_NE(light, nullptr);
    light->setPosition(CCPoint(128, 128));
    // The light's body goes into the same world as the block, so its rays can hit the block's
    // fixture.
    light->createPhysicsBody(&world, true);
    scene->addChild(light);
    // One step builds the fan before the frame is drawn.
    light->update(1.0f / 60.0f);

    const CCFrameImage frame = drawFrame();
    // The centre and the point 62 up are both full white, while the point 72 to the right, past
    // the block, must be opaque black.
    expectPixels(frame, {{"lit centre", 128, 128, ccColor4B{255, 255, 255, 255}},
                         {"lit above", 128, 190, ccColor4B{255, 255, 255, 255}},
                         {"shadow behind the block", 200, 128, ccColor4B{0, 0, 0, 255}}});
    expectMatchesReference(frame, "light_shadow.png");
}

} // namespace
