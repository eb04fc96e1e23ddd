/*
 * Runs the engine's drawing set-up with no window and no GL context. It checks that built-in and
 * game-made shader programs can be fetched, used and attached. It also checks that render-texture
 * passes leave both matrix stacks as they found them and clamp impossible sizes with a log line.
 * Finally, a director frame must project the design area onto the whole viewport, starting each
 * frame from fresh matrices.
 */
#include "base/MatrixStack.h"
#include "director/CCDirector.h"
#include "gl/CCFrameImage.h"
#include "gl/CCGLProgram.h"
#include "gl/CCShaderCache.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "rendertexture/CCRenderTexture.h"
#include "sprites/CCSprite.h"
#include "textures/CCTexture2D.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Without a window nothing reaches GL, but everything a game sets up must still work.
class HeadlessDrawingTest : public CleanRunTest {
protected:
    // Compares the raw bytes, so the matrices must match exactly, not merely within rounding.
    static bool sameMatrix(const Matrix4& a, const Matrix4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(HeadlessDrawingTest, TheBuiltInProgramsExistWithoutAContext)
{
    for (const char* key : {kCCShader_PositionTextureColor, kCCShader_PositionTexture_uColor,
                            kCCShader_Position_uColor, kCCShader_PositionTextureA8Color}) {
        CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(key);
        ASSERT_NE(program, nullptr) << key;
        // Without a context the program has no GL id and every uniform lookup gives -1, yet use
        // and the uniform setters must still be callable.
        EXPECT_EQ(program->getProgram(), 0u) << key;
        EXPECT_EQ(program->getUniformLocationForName("u_color"), -1) << key;
        program->use();
        program->setUniformsForBuiltins();
        program->setUniformLocationWith4f(-1, 1, 1, 1, 1);
    }
    EXPECT_EQ(CCShaderCache::sharedShaderCache()->programForKey("no such program"), nullptr);

    auto* own = new CCGLProgram();
    EXPECT_TRUE(own->initWithVertexShaderByteArray("void main() {}", "void main() {}"));
    EXPECT_TRUE(own->link());
    EXPECT_FALSE(own->isFallback());
    CCSprite* sprite = CCSprite::create();
    sprite->setShaderProgram(own);
    // Drops the test's own reference; the check below only compares the pointer the sprite
    // returns.
    own->release();
    EXPECT_EQ(sprite->getShaderProgram(), own) << "the node holds the program it was given";
}

TEST_F(HeadlessDrawingTest, RenderTexturePassesKeepTheMatricesBalancedAndSizesStayBounded)
{
    CCRenderTexture* texture = CCRenderTexture::create(100, 50);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSprite()->getContentSize(), CCSize(100, 50));
    EXPECT_TRUE(texture->getSprite()->isFlipY()) << "GL's bottom row first";

    const Matrix4 projection = topMatrix(MatrixStack::Projection);
    const Matrix4 modelView = topMatrix(MatrixStack::ModelView);
    // Two begins, then one end more than there were begins: the third end must only log. The
    // translations made inside the passes must be gone once the passes end.
    texture->beginWithClear(0, 0, 0, 0);
    texture->begin();
    kmGLTranslatef(5, 5, 0);
    texture->end();
    kmGLTranslatef(7, 7, 0);
    texture->end();
    testing::internal::CaptureStderr();
    texture->end();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("end without begin"), std::string::npos);
    const Matrix4 projectionAfter = topMatrix(MatrixStack::Projection);
    const Matrix4 modelViewAfter = topMatrix(MatrixStack::ModelView);
    EXPECT_TRUE(sameMatrix(projection, projectionAfter));
    EXPECT_TRUE(sameMatrix(modelView, modelViewAfter));

    // Zero size is accepted quietly; a negative side is raised to 0 and an oversize one cut to
    // 8192, each with a log line naming CCRenderTexture.
    const struct {
        int width, height;
        CCSize size;
        bool logged;
    } cases[] = {
        {0, 20, CCSize(0, 20), false},
        {-5, 20, CCSize(0, 20), true},
        {100000, 10, CCSize(8192, 10), true},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        CCRenderTexture* sized = CCRenderTexture::create(c.width, c.height);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_NE(sized, nullptr) << c.width;
        EXPECT_NE(sized->getSprite(), nullptr) << c.width;
        EXPECT_EQ(sized->getContentSize(), c.size) << c.width;
        EXPECT_EQ(log.find("CCRenderTexture") != std::string::npos, c.logged) << log;
        sized->beginWithClear(0, 0, 0, 0);
        sized->end();
        // Headless, a pass has nothing to read back.
        EXPECT_TRUE(sized->readPixels().empty());
    }
}

// Records where its own origin lands in clip space when it is drawn.
class ClipProbe : public CCNode {
public:
    float clip[4] = {};
    void draw() override
    {
        const Matrix4 mvp = multiplyMatrices(topMatrix(MatrixStack::Projection), topMatrix(MatrixStack::ModelView));
        for (int row = 0; row < 4; ++row) {
            // The matrix is stored column by column, so elements 12 to 15 are the last column,
            // which is where the origin is carried.
            clip[row] = mvp.elements[12 + row]; // the image of (0, 0, 0, 1)
        }
    }
};

TEST_F(HeadlessDrawingTest, EachFrameProjectsTheDesignAreaOntoTheWholeViewport)
{
    CCEGLView view;
    view.setFrameSize(400, 200);
    // A 400 x 200 frame shows a 200 x 100 design at scale 2 with no bars, so the design centre
    // (100, 50) should land at clip (0, 0) and the corner (200, 100) at (1, 1), with w equal to 1.
    view.setDesignResolutionSize(200, 100, kResolutionShowAll);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(&view);
    CCScene* scene = CCScene::create();
    auto* centre = new ClipProbe();
    centre->setPosition(100, 50);
    auto* corner = new ClipProbe();
    corner->setPosition(200, 100);
    scene->addChild(centre);
    scene->addChild(corner);
    director->runWithScene(scene);
    kmGLTranslatef(33, 33, 0); // left over from earlier drawing: each frame starts afresh
    director->mainLoop();
    EXPECT_NEAR(centre->clip[0], 0.0f, 1e-6);
    EXPECT_NEAR(centre->clip[1], 0.0f, 1e-6);
    EXPECT_NEAR(corner->clip[0], 1.0f, 1e-6);
    EXPECT_NEAR(corner->clip[1], 1.0f, 1e-6);
    EXPECT_NEAR(corner->clip[3], 1.0f, 1e-6);
    centre->release();
    corner->release();
    // Detaches the view before it leaves scope at the end of the test.
    director->setOpenGLView(nullptr);
}

} // namespace
