// Mirrors under a real window: the reflection a field's passes draw, the texture's size
// from a model-file "Scale" outside the setters' range, and the tint shader's fallbacks.
#include "RenderTestSupport.h"
#include "ScreenTestSupport.h"

#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "model/VqAttributeColor.h"
#include "model/VqAttributePoint.h"
#include "model/VqMakeModel.h"
#include "objects/powerups/VqPObjectAssetMirror.h"

#include "gl/CCGLProgram.h"
#include "rendertexture/CCRenderTexture.h"
#include "sprites/CCSprite.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace {

// Tints the reflection by "Color" / 255 and reads the frame time, as a game's file may.
const char* const kTintShader = "varying vec4 v_fragmentColor;\nvarying vec2 v_texCoord;\n"
                                "uniform sampler2D CC_Texture0;\nuniform vec4 u_shadeColor;\n"
                                "void main() { gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_shadeColor"
                                " * step(0.0, CC_Time.y); }\n";

// The game field's drawing: itself, then once more into each mirror between its passes.
class FieldStandIn : public CCNode {
public:
    // Must be set before the first visit, because visit() dereferences it.
    VqPObjectAssetMirror* mirror = nullptr;

    // The children draw to screen first, then again into the mirror's texture between begin and
    // end; the texture is therefore filled only after a frame's on-screen draw, which is why the
    // first frame shows no reflection.
    void visit() override
    {
        CCNode::visit();
        if (mirror->beginReflectionPass()) {
            CCNode::visit();
            mirror->endReflectionPass();
        }
    }
};

class MirrorTest : public RenderTest {
protected:
    // A mirror whose "Scale" is written as a model file would, past the setters.
    VqPObjectAssetMirror* mirror(const CCPoint& scale)
    {
        auto model = makeModel<VqModelObjectMirror>();
        // The attribute is set directly, bypassing the setters' range, so the mirror itself has to
        // bound the value.
        screen_test::setAttribute<VqAttributePoint>(*model, "Scale", scale);
        auto* made = new VqPObjectAssetMirror(model);
        made->autorelease();
        scene->addChild(made);
        return made;
    }

    static float textureWidth(const VqPObjectAssetMirror& made)
    {
        const CCRenderTexture* texture = made.renderTexture();
        // Returns 0 when there is no texture or sprite, which is what the rows with an unusable
        // scale expect.
        return texture != nullptr && texture->getSprite() != nullptr ? texture->getSprite()->getContentSize().width
                                                                     : 0.0f;
    }

    void writeShader(const std::string& source)
    {
        const std::filesystem::path folder = dir.path() / "data" / "shaders";
        std::filesystem::create_directories(folder);
        // The temporary stream flushes and closes at the end of the statement, so the file is
        // complete before any mirror is made.
        std::ofstream(folder / "WaterReflection.fsh") << source;
    }

    static void pass(VqPObjectAssetMirror& made)
    {
        // A pass with nothing drawn in between is enough to create the texture and pick its
        // shader.
        if (made.beginReflectionPass()) {
            made.endReflectionPass();
        }
    }
};

TEST_F(MirrorTest, FromTheSecondFrameTheWorldShowsFlippedAboutTheTopEdgeAndTinted)
{
    writeShader(kTintShader);
    // A 16 x 16 image with every byte at 255, which is opaque white.
    dir.write("white.png", encodePng(16, 16, RgbaPixels(16 * 16 * 4, 255)));
    auto* field = new FieldStandIn();
    field->autorelease();
    scene->addChild(field);
    CCNode* world = CCNode::create();
    world->setPosition(20, 10);
    field->addChild(world);
    auto model = makeModel<VqModelObjectMirror>();
    screen_test::setAttribute<VqAttributeColor>(*model, "Color", ccColor4F{64.0f, 128.0f, 255.0f, 255.0f});
    auto* made = new VqPObjectAssetMirror(model);
    made->autorelease();
    made->setWorldLayer(world);
    made->setPosition(100, 60);
    world->addChild(made);
    field->mirror = made;
    CCSprite* sprite = CCSprite::create("white.png");
    sprite->setPosition(100, 140);
    world->addChild(sprite);

    // On screen the mirror's 100 x 100 box spans x 70..170 and y 20..120: its top edge
    // is y 120, the sprite stands 30 above it at (120, 150), its reflection 30 below.
    const CCFrameImage first = drawFrame();
    expectPixels(first, {{"the sprite", 120, 150, ccc4(255, 255, 255, 255)},
                         {"no reflection before a pass filled the texture", 120, 90, ccc4(0, 0, 0, 255)}});
    // The first frame's pass filled the texture, so the reflection now appears: the sprite's
    // 16-pixel height mirrored around y 90 spans about 82..98 and x 112..128, so y 83 is inside it
    // while y 78 and x 140 are not.
    const CCFrameImage second = drawFrame();
    expectPixels(second, {{"the sprite", 120, 150, ccc4(255, 255, 255, 255)},
                          {"its reflection, tinted", 120, 90, ccc4(64, 128, 255, 255)},
                          {"the reflection's lower edge", 120, 83, ccc4(64, 128, 255, 255)},
                          {"below the reflection", 120, 78, ccc4(0, 0, 0, 255)},
                          {"beside it", 140, 90, ccc4(0, 0, 0, 255)}});
    expectMatchesReference(second, "mirror.png");
}

TEST_F(MirrorTest, AFileScaleIsHeldToTheMirrorsRangeBeforeItBecomesPixels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        CCPoint scale;
        float width;
    } rows[] = {{{0.0f, 1.0f}, 0.0f}, {{-1.0f, 1.0f}, 0.0f}, {{nan, 1.0f}, 0.0f}, {{1e30f, 1.0f}, 4096.0f}, {{2.0f, 1.0f}, 200.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        VqPObjectAssetMirror* made = mirror(row.scale);
        pass(*made);
        EXPECT_EQ(textureWidth(*made), row.width);
        EXPECT_TRUE(made->isVisible());
        // The mirror stays visible and must still draw after each scale.
        drawFrame();
    }
}

TEST_F(MirrorTest, AMissingOrBrokenShaderLeavesTheReflectionUntinted)
{
    VqPObjectAssetMirror* missing = mirror(CCPoint(1.0f, 1.0f));
    pass(*missing);
    ASSERT_NE(missing->renderTexture(), nullptr);
    // With no shader file present, the program recorded here is the built-in one.
    CCGLProgram* builtIn = missing->renderTexture()->getSprite()->getShaderProgram();

    writeShader("void main() { gl_FragColor = ");
    VqPObjectAssetMirror* broken = mirror(CCPoint(1.0f, 1.0f));
    pass(*broken);
    CCGLProgram* brokenProgram = broken->renderTexture()->getSprite()->getShaderProgram();
    // A shader that fails to compile must leave either the built-in program or a fallback.
    EXPECT_TRUE(brokenProgram == builtIn || brokenProgram->isFallback());

    // A valid tint shader without the CC_Time factor must give the mirror a program of its own
    // that is not a fallback.
    writeShader("varying vec4 v_fragmentColor;\nvarying vec2 v_texCoord;\nuniform sampler2D CC_Texture0;\n"
                "uniform vec4 u_shadeColor;\nvoid main() { gl_FragColor = texture2D(CC_Texture0, v_texCoord) * "
                "u_shadeColor; }\n");
    VqPObjectAssetMirror* tinted = mirror(CCPoint(1.0f, 1.0f));
    pass(*tinted);
    CCGLProgram* tint = tinted->renderTexture()->getSprite()->getShaderProgram();
    EXPECT_NE(tint, builtIn);
    EXPECT_FALSE(tint->isFallback());
    drawFrame();
}

} // namespace
