// The physics debug drawing on a real GL context: a static box's outline and fill land
// where its body stands, at 20 points per metre, in Box2D's colour for static bodies.
#include "RenderTestSupport.h"

#include "screens/GLESDebugDraw.h"

#include <box2d/b2_body.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

namespace {

// Draws its world's shapes in its draw, as the field does under its world layer.
class WorldDrawingNode : public CCNode {
public:
    explicit WorldDrawingNode(b2World& world) : m_world(world) {}
    void draw() override { m_world.DebugDraw(); }

private:
    b2World& m_world;
};

class DebugDrawDisplayTest : public RenderTest {};

TEST_F(DebugDrawDisplayTest, StaticBoxIsOutlinedAndFilledWhereItsBodyStands)
{
    b2World world(b2Vec2(0.0f, 0.0f));
    GLESDebugDraw drawer;
    ASSERT_NE(drawer.colourLocation(), -1) << "a GL context gives the colour uniform";
    drawer.SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    world.SetDebugDraw(&drawer);
    b2BodyDef definition;
    definition.position.Set(6.4f, 6.4f); // the window's centre, (128, 128) in points
    b2PolygonShape box;
    box.SetAsBox(2.0f, 1.0f); // 80 by 40 points
    world.CreateBody(&definition)->CreateFixture(&box, 0.0f);
    auto* node = new WorldDrawingNode(world);
    scene->addChild(node);
    node->release();

    const CCFrameImage frame = drawFrame();
    const ccColor4B outline = ccc4(128, 230, 128, 255);
    bool leftEdge = false;
    bool topEdge = false;
    for (int d = -2; d <= 2; ++d) {
        leftEdge = leftEdge || closeColor(at(frame, 88 + d, 128), outline);
        topEdge = topEdge || closeColor(at(frame, 128, 148 + d), outline);
    }
    EXPECT_TRUE(leftEdge) << describe(at(frame, 88, 128));
    EXPECT_TRUE(topEdge) << describe(at(frame, 128, 148));
    const ccColor4B inside = at(frame, 128, 128);
    EXPECT_GT(inside.g, 0) << "filled: " << describe(inside);
    EXPECT_LT(inside.g, outline.g) << "at half the colour: " << describe(inside);
    EXPECT_GT(inside.g, inside.r) << describe(inside);
    EXPECT_PRED2(closeColor, at(frame, 128, 200), at(frame, 10, 10)) << "nothing drawn beyond the box";
    world.SetDebugDraw(nullptr);
}

} // namespace
