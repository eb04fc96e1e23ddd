/*
 * Checks the pixels of drawn frames to confirm that several kinds of drawing land where they
 * should: sprites loaded from files, one-pixel colour textures, atlas frames, a bitmap-font label,
 * a menu item, the engine's drawing primitives and a node that draws with raw GL. Helper nodes
 * override draw() and are added to the fixture's scene. The fixture builds sprites through add,
 * colorSprite and frameSprite, and loadAtlas must run before frameSprite can find any atlas name.
 * Each test lays out its children and calls drawFrame, then compares the frame with a reference
 * picture or reads single pixels. One test also follows the director's draw count across two
 * frames.
 */
#include "RenderPictures.h"
#include "RenderTestSupport.h"

#include "base/MatrixStack.h"
#include "draw/CCDrawingPrimitives.h"
#include "gl/CCGL.h"
#include "gl/CCGLProgram.h"
#include "gl/CCShaderCache.h"
#include "gl/ccGLState.h"
#include "labels/CCLabelBMFont.h"
#include "menus/CCMenu.h"
#include "menus/CCMenuItemSprite.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

namespace {

// Draws an outline, a filled rectangle, a line and a triangle in its own coordinates.
class PrimitivesNode : public CCNode {
public:
    // One colour serves the outline, the line and the triangle. The solid rectangle has its own
    // blue, which the first test reads at (35, 30), inside (20, 20) to (50, 40).
    void draw() override
    {
        ccDrawColor4F(0.75f, 0.75f, 0.75f, 0.75f);
        ccDrawRect(CCPoint(10, 10), CCPoint(80, 60));
        ccDrawSolidRect(CCPoint(20, 20), CCPoint(50, 40), ccc4f(0, 0, 1, 1));
        ccDrawLine(CCPoint(90, 10), CCPoint(140, 60));
        const CCPoint triangle[] = {CCPoint(150, 10), CCPoint(190, 10), CCPoint(170, 50)};
        // Passing true closes the polygon, so the triangle gets its third edge back to (150, 10).
        ccDrawPoly(triangle, 3, true);
    }
};

// Draws the way the game's own objects (lights, trails) do: raw GL with a cached
// program, the node's transform already applied, a translation of its own on top and a
// premultiplied tint, leaving only the position and texture arrays enabled.
class TintedFanNode : public CCNode {
public:
    // Must be set before the first draw, because draw() dereferences it with no check.
    CCTexture2D* texture = nullptr;
    void draw() override
    {
        // The push and the pop bracket the extra translation so that it cannot carry over into
        // siblings drawn after this node.
        kmGLPushMatrix();
        kmGLTranslatef(10, 0, 0);
        CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture_uColor);
        // Only positions and texture coordinates come per vertex. The colour comes from the
        // u_color uniform set below.
        ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
        program->use();
        program->setUniformsForBuiltins();
        // Six vertices drawn as a fan: the centre, then the four corners of a 20 x 20 square, with
        // the first corner repeated to close the last triangle.
        const GLfloat points[] = {0, 0, -10, -10, 10, -10, 10, 10, -10, 10, -10, -10};
        const GLfloat texCoords[] = {0.5f, 0.5f, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0};
        ccGLBindTexture2D(texture->getName());
        glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, points);
        glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, texCoords);
        const float alpha = 0.5f;
        // The tint is premultiplied, so red is scaled by alpha. White texels over black at 0.5
        // give about (128, 0, 0), which the third test expects at the fan's centre.
        program->setUniformLocationWith4f(program->getUniformLocationForName("u_color"), alpha * 1, 0, 0, alpha);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 6);
        // A raw glDrawArrays is not counted by the engine, so the node reports its own draw. The
        // third test expects a total of 3 that includes it.
        CCDirector::sharedDirector()->addDraws(1);
        kmGLPopMatrix();
    }
};

class SceneDrawingTest : public RenderTest {
protected:
    // Returns the sprite so that callers can keep adjusting it after adding it, as with setFlipX.
    CCSprite* add(CCSprite* sprite, float x, float y)
    {
        EXPECT_NE(sprite, nullptr);
        sprite->setPosition(x, y);
        scene->addChild(sprite);
        return sprite;
    }

    // Looks up names that loadAtlas registered, so loadAtlas must run first.
    static CCSprite* frameSprite(const char* name) { return CCSprite::createWithSpriteFrameName(name); }

    // A one-pixel texture stretched over a larger rectangle, as colour sprites are made.
    static CCSprite* colorSprite(Rgba color, float width, float height)
    {
        const unsigned char pixel[] = {color.r, color.g, color.b, color.a};
        auto* texture = new CCTexture2D();
        // The pixel data is 1 x 1 but the content size is width x height, so the sprite rect spans
        // the whole stretched texture, for example 60 x 20 for the blue bar.
        texture->initWithData(pixel, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(width, height));
        CCSprite* sprite = CCSprite::createWithTexture(texture, CCRect(0, 0, width, height));
        // Drops the reference taken by new and leaves the texture to the sprite that uses it.
        texture->release();
        return sprite;
    }

    void loadAtlas() { CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(writeAtlas(dir)); }
};

TEST_F(SceneDrawingTest, SpritesLabelMenuItemAndPrimitivesMatchTheReference)
{
    // The file is written into the test directory before CCSprite::create loads it by name.
    writeChecker(dir, "checker.png", 32, 8, kRed, kWhite);
    loadAtlas();
    add(CCSprite::create("checker.png"), 40, 216);
    // Rotation, 1.5x scale, a green tint and half opacity are combined on one sprite, so the
    // reference picture covers how they interact.
    CCSprite* tinted = add(CCSprite::create("checker.png"), 120, 210);
    tinted->setRotation(30);
    tinted->setScale(1.5f);
    tinted->setColor(ccc3(0, 255, 0));
    tinted->setOpacity(128);
    add(colorSprite(kBlue, 60, 20), 210, 216);
    add(frameSprite("red"), 24, 150);
    add(frameSprite("rotated"), 72, 150);
    add(frameSprite("rotated"), 124, 150)->setFlipX(true);
    add(frameSprite("trimmed"), 172, 150);

    CCLabelBMFont* label = CCLabelBMFont::create("ABBA", writeFont(dir));
    ASSERT_NE(label, nullptr);
    label->setPosition(128, 100);
    label->setScale(2);
    label->setColor(ccc3(255, 255, 0));
    scene->addChild(label);

    CCMenu* menu = CCMenu::create();
    CCMenuItemSprite* item = CCMenuItemSprite::create(frameSprite("green"), frameSprite("red"));
    item->setPosition(220, 150);
    menu->addChild(item);
    scene->addChild(menu);
    scene->addChild(new PrimitivesNode());

    const CCFrameImage frame = drawFrame();
    ASSERT_EQ(frame.getWidth(), static_cast<unsigned int>(kSide));
    expectMatchesReference(frame, "scene.png");
    // This is the centre of the 60 x 20 blue colour sprite placed at (210, 216).
    EXPECT_PRED2(closeColor, at(frame, 210, 216), ccc4(0, 0, 255, 255)) << describe(at(frame, 210, 216));
    EXPECT_PRED2(closeColor, at(frame, 101, 100), ccc4(255, 255, 0, 255)) << "label glyphs take its colour";
    EXPECT_PRED2(closeColor, at(frame, 35, 30), ccc4(0, 0, 255, 255)) << "solid rectangle";
}

TEST_F(SceneDrawingTest, AtlasFramesLandOnTheirTextureRects)
{
    loadAtlas();
    add(frameSprite("red"), 40, 40);
    add(frameSprite("green"), 70, 40);
    add(frameSprite("rotated"), 120, 40);
    add(frameSprite("rotated"), 120, 100)->setFlipX(true);
    add(frameSprite("trimmed"), 180, 40);
    // A well-formed frame list whose texture file does not exist, used for the placeholder case
    // below.
    dir.write("broken.plist", "<plist><dict><key>frames</key><dict><key>lost</key><dict><key>frame</key>"
                              "<string>{{0,0},{10,10}}</string></dict></dict><key>metadata</key><dict>"
                              "<key>format</key><integer>2</integer><key>textureFileName</key>"
                              "<string>gone.png</string></dict></dict></plist>");
    // Capturing stderr keeps the error about the missing texture out of the test output. The
    // captured text is thrown away.
    testing::internal::CaptureStderr();
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("broken.plist");
    testing::internal::GetCapturedStderr();
    add(frameSprite("lost"), 220, 40);
    const CCFrameImage frame = drawFrame();

    // The rotated frame's halves sit 10 px either side of its centre and swap when flipped. The
    // lost frame shows the 10 x 10 placeholder centred on x 220, which spans 215 to 225, so x 227
    // must be black.
    expectPixels(frame, {
        {"red frame", 40, 40, ccc4(255, 0, 0, 255)},
        {"green frame", 70, 40, ccc4(0, 255, 0, 255)},
        {"rotated frame, left half", 110, 40, ccc4(0, 0, 255, 255)},
        {"rotated frame, right half", 130, 40, ccc4(255, 255, 255, 255)},
        {"flipped rotated frame, left half", 110, 100, ccc4(255, 255, 255, 255)},
        {"flipped rotated frame, right half", 130, 100, ccc4(0, 0, 255, 255)},
        {"trimmed frame, lower right of its box", 186, 34, ccc4(255, 255, 0, 255)},
        {"trimmed frame, empty upper left of its box", 172, 48, ccc4(0, 0, 0, 255)},
        {"nothing beside the rotated frame", 120, 52, ccc4(0, 0, 0, 255)},
        {"a frame whose picture is missing shows the placeholder", 220, 40, ccc4(255, 0, 255, 255)},
        {"at the frame's size", 227, 40, ccc4(0, 0, 0, 255)},
    });
}

TEST_F(SceneDrawingTest, CustomDrawingWithRawGLMixesWithTheEnginesOwn)
{
    writeChecker(dir, "white.png", 4, 4, kWhite, kWhite);
    writeChecker(dir, "green.png", 8, 8, kGreen, kGreen);
    auto* fan = new TintedFanNode();
    fan->texture = CCTextureCache::sharedTextureCache()->addImage("white.png");
    fan->setPosition(100, 100);
    scene->addChild(fan);
    // The scene now holds the node, so the reference taken by new is dropped here.
    fan->release();
    add(CCSprite::create("green.png"), 160, 100);
    add(CCSprite::create("green.png"), 130, 100)->setOpacity(128);

    const CCFrameImage frame = drawFrame();
    // The fan's centre: the node's x of 100 plus its own translation of 10.
    EXPECT_PRED2(closeColor, at(frame, 110, 100), ccc4(128, 0, 0, 255)) << describe(at(frame, 110, 100));
    // After the shift the fan spans x 100 to 120, so x 98 is outside it. Without the translation
    // this pixel would be red.
    EXPECT_PRED2(closeColor, at(frame, 98, 100), ccc4(0, 0, 0, 255)) << "shifted by its own translation";
    EXPECT_PRED2(closeColor, at(frame, 160, 100), ccc4(0, 255, 0, 255)) << describe(at(frame, 160, 100));
    // The half-opaque green sprite over black gives about 128 green.
    EXPECT_PRED2(closeColor, at(frame, 130, 100), ccc4(0, 128, 0, 255)) << describe(at(frame, 130, 100));
    EXPECT_EQ(director()->getDrawCount(), 3u) << "two sprites, and the fan counts its own draw";
    // A second frame must report the same count, not the sum of both frames.
    drawFrame();
    EXPECT_EQ(director()->getDrawCount(), 3u) << "each frame counts afresh";
}

} // namespace
