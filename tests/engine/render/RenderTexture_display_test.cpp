/*
 * Draws into render textures inside a real window and checks the results against reference
 * pictures and single pixels. One test uses a layer that draws itself a second time into a texture
 * during its own visit, as a game's mirror does, with a tinted custom shader on the texture's
 * sprite. Other tests nest one pass inside another, run a pass on a texture of zero width
 * mid-frame, and give the sprite a shader that fails to compile. Every pass must restore the
 * target, viewport and matrices it found, so anything drawn after it lands as if the pass never
 * ran.
 */
#include "RenderPictures.h"
#include "RenderTestSupport.h"

#include "base/MatrixStack.h"
#include "gl/CCGLProgram.h"
#include "gl/ccShaders.h"
#include "nodes/CCLayer.h"
#include "rendertexture/CCRenderTexture.h"
#include "sprites/CCSprite.h"

#include <cstring>

namespace {

// A tint in the style of a game's reflection shader: GL ES precision statements, the
// engine's varyings and sampler, and a colour uniform of its own.
const char* const kTintShader = "#ifdef GL_ES\n"
                                "precision lowp float;\n"
                                "#endif\n"
                                "varying lowp vec4 v_fragmentColor;\n"
                                "varying mediump vec2 v_texCoord;\n"
                                "uniform sampler2D CC_Texture0;\n"
                                "uniform vec4 u_shadeColor;\n"
                                "void main()\n"
                                "{\n"
                                "    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_shadeColor * v_fragmentColor;\n"
                                "}\n";

// A layer that, like a game field with a mirror, draws itself once more into a render
// texture from inside its own visit.
class ReflectedLayer : public CCLayer {
public:
    CCRenderTexture* target = nullptr;
    CCPoint captured; // lower left of the part of the layer the texture takes

    // Draws onto the screen first, then again into the target, shifted so that world point
    // `captured` falls on the texture's lower left; end must put the screen back before anything
    // later draws.
    void visit() override
    {
        CCLayer::visit();
        target->beginWithClear(0, 0, 0, 0);
        kmGLTranslatef(-captured.x, -captured.y, 0);
        CCLayer::visit();
        target->end();
    }
};

class RenderTextureTest : public RenderTest {
protected:
    // The shader the way a game sets it up on a render texture's sprite.
    static CCGLProgram* tintProgram(const char* fragmentSource, float r, float g, float b)
    {
        auto* program = new CCGLProgram();
        // The attributes are bound before link, since GL applies attribute locations only when a
        // program is linked.
        program->initWithVertexShaderByteArray(ccPositionTextureA8Color_vert, fragmentSource);
        program->addAttribute("a_position", 0);
        program->addAttribute("a_texCoord", 2);
        program->link();
        program->updateUniforms();
        // The program is made current before its uniform is set, because GL sets uniforms on the
        // program in use.
        program->use();
        program->setUniformLocationWith4f(program->getUniformLocationForName("u_shadeColor"), r, g, b, 1.0f);
        return program;
    }
};

TEST_F(RenderTextureTest, AReflectionDrawnInsideTheSceneVisitMatchesTheReference)
{
    writeChecker(dir, "checker.png", 32, 8, kRed, kWhite);
    writeAtlas(dir);
    auto* world = new ReflectedLayer();
    world->init();
    // A 128 x 64 texture taken from world (64, 128) covers world x 64 to 192 and y 128 to 192.
    world->target = CCRenderTexture::create(128, 64);
    world->captured = CCPoint(64, 128);
    CCSprite* checker = CCSprite::create("checker.png");
    // A 32-pixel checker of 8-pixel cells centred here spans x 80 to 112 and y 144 to 176, inside
    // the captured strip.
    checker->setPosition(96, 160);
    world->addChild(checker);
    CCSprite* picture = CCSprite::create("atlas.png");
    picture->setPosition(168, 176);
    world->addChild(picture);
    scene->addChild(world);
    // Drops the test's own reference after handing the layer to the scene.
    world->release();

    CCGLProgram* tint = tintProgram(kTintShader, 0.5f, 0.5f, 1.0f);
    EXPECT_FALSE(tint->isFallback());
    world->target->getSprite()->setShaderProgram(tint);
    tint->release();
    world->target->setPosition(128, 64);
    // Flipping in y draws the texture upside down, as a reflection below the world.
    world->target->setScaleY(-1);
    scene->addChild(world->target, 1);
    auto* after = CCSprite::create("checker.png");
    after->setPosition(232, 232);
    scene->addChild(after, 2);

    const CCFrameImage frame = drawFrame();
    expectMatchesReference(frame, "render_texture.png");
    // World (x, y) shows at (x, 32 + 192 - y): the texture takes world 64..192 x
    // 128..192 and is drawn upside down around (128, 64), tinted by (0.5, 0.5, 1).
    expectPixels(frame, {
        {"the checker's lower left (white) cell", 84, 148, ccc4(255, 255, 255, 255)},
        {"its reflection, tinted", 84, 76, ccc4(128, 128, 255, 255)},
        {"the red cell beside it", 92, 148, ccc4(255, 0, 0, 255)},
        {"its reflection, tinted", 92, 76, ccc4(128, 0, 0, 255)},
        {"a sprite drawn after the pass, in place", 228, 220, ccc4(255, 0, 0, 255)},
    });
}

TEST_F(RenderTextureTest, NestedPassesRestoreTheTargetViewportAndMatricesTheyFound)
{
    writeChecker(dir, "red.png", 8, 8, kRed, kRed);
    writeChecker(dir, "blue.png", 8, 8, kBlue, kBlue);
    CCRenderTexture* outer = CCRenderTexture::create(32, 16);
    CCRenderTexture* inner = CCRenderTexture::create(16, 16);
    CCSprite* red = CCSprite::create("red.png");
    CCSprite* blue = CCSprite::create("blue.png");
    const Matrix4 projectionBefore = topMatrix(MatrixStack::Projection);
    const Matrix4 modelViewBefore = topMatrix(MatrixStack::ModelView);

    // Red goes into the outer texture both before and after a nested blue pass into the inner one.
    // The outer pixels at both red places, and the clear pixel at (12, 12), show that the inner
    // end returned drawing to the outer texture and its own viewport.
    outer->beginWithClear(0, 0, 0, 0);
    red->setPosition(4, 4);
    red->visit();
    inner->beginWithClear(0, 0, 0, 0);
    blue->setPosition(12, 12);
    blue->visit();
    inner->end();
    red->setPosition(28, 12);
    red->visit();
    outer->end();

    const Matrix4 projectionAfter = topMatrix(MatrixStack::Projection);
    const Matrix4 modelViewAfter = topMatrix(MatrixStack::ModelView);
    EXPECT_EQ(std::memcmp(&projectionBefore, &projectionAfter, sizeof(Matrix4)), 0);
    EXPECT_EQ(std::memcmp(&modelViewBefore, &modelViewAfter, sizeof(Matrix4)), 0);

    const CCFrameImage outerPixels = outer->readPixels();
    const CCFrameImage innerPixels = inner->readPixels();
    EXPECT_EQ(at(outerPixels, 4, 4), ccc4(255, 0, 0, 255)) << "before the inner pass";
    EXPECT_EQ(at(outerPixels, 28, 12), ccc4(255, 0, 0, 255)) << "after the inner pass";
    EXPECT_EQ(at(outerPixels, 12, 12), ccc4(0, 0, 0, 0)) << "the inner pass drew elsewhere";
    EXPECT_EQ(at(innerPixels, 12, 12), ccc4(0, 0, 255, 255));
    EXPECT_EQ(at(innerPixels, 4, 4), ccc4(0, 0, 0, 0));

    // The window's own frame is unaffected.
    CCSprite* onScreen = CCSprite::create("blue.png");
    onScreen->setPosition(100, 100);
    scene->addChild(onScreen);
    const CCFrameImage frame = drawFrame();
    EXPECT_EQ(at(frame, 100, 100), ccc4(0, 0, 255, 255));
    // Away from the sprite the window keeps its opaque black clear.
    EXPECT_EQ(at(frame, 4, 4), ccc4(0, 0, 0, 255));
}

TEST_F(RenderTextureTest, AnEmptyTextureDrawsNothingAnywhere)
{
    writeChecker(dir, "white.png", 8, 8, kWhite, kWhite);
    CCRenderTexture* empty = CCRenderTexture::create(0, 50);
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->getSprite(), nullptr);
    CCSprite* big = CCSprite::create("white.png");
    // An 8-pixel picture at scale 64 covers the whole 256 x 256 window, so anything it drew would
    // show everywhere.
    big->setScale(64);
    big->setPosition(128, 128);

    // A pass in the middle of the frame, as a mirror of zero height would run it.
    class EmptyPass : public CCNode {
    public:
        CCRenderTexture* target = nullptr;
        CCSprite* drawn = nullptr;
        void draw() override
        {
            // Clears to opaque white and draws the big sprite; with a zero-width target neither
            // may reach the window, whose pixels must stay black.
            target->beginWithClear(1, 1, 1, 1);
            drawn->visit();
            target->end();
        }
    };
    auto* pass = new EmptyPass();
    pass->target = empty;
    pass->drawn = big;
    scene->addChild(pass);
    pass->release();
    scene->addChild(empty);

    const CCFrameImage frame = drawFrame();
    EXPECT_EQ(at(frame, 128, 128), ccc4(0, 0, 0, 255));
    EXPECT_EQ(at(frame, 0, 0), ccc4(0, 0, 0, 255));
}

TEST_F(RenderTextureTest, AShaderThatDoesNotCompileIsLoggedAndFallsBackToTheBuiltInProgram)
{
    writeChecker(dir, "red.png", 8, 8, kRed, kRed);
    CCRenderTexture* target = CCRenderTexture::create(16, 16);
    CCSprite* red = CCSprite::create("red.png");
    red->setPosition(8, 8);
    // Fills the 16 x 16 target with red before the broken program is attached.
    target->beginWithClear(0, 0, 0, 0);
    red->visit();
    target->end();

    testing::internal::CaptureStderr();
    // A black tint: if it were applied, the sprite would draw black instead of red.
    CCGLProgram* broken = tintProgram("void main() { gl_FragColor = undeclared; }\n", 0, 0, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("fragment shader does not compile"), std::string::npos) << log;
    EXPECT_NE(log.find("undeclared"), std::string::npos) << "the info log is passed on: " << log;
    EXPECT_TRUE(broken->isFallback());
    target->getSprite()->setShaderProgram(broken);
    broken->release();
    target->setPosition(64, 64);
    scene->addChild(target);

    const CCFrameImage frame = drawFrame();
    EXPECT_EQ(at(frame, 64, 64), ccc4(255, 0, 0, 255)) << "drawn untinted, not black";
}

} // namespace
