// Mirrors under a real window: the texture's size from a model-file "Scale" outside the
// setters' range, and the tint shader's fallbacks.
#include "RenderTestSupport.h"
#include "ScreenTestSupport.h"

#include "catalogue/fieldobjects/VqModelObjectMirror.h"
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

class MirrorTest : public RenderTest {
protected:
    // A mirror whose "Scale" is written as a model file would, past the setters.
    VqPObjectAssetMirror* mirror(const CCPoint& scale)
    {
        auto model = makeModel<VqModelObjectMirror>();
        screen_test::setAttribute<VqAttributePoint>(*model, "Scale", scale);
        auto* made = new VqPObjectAssetMirror(model);
        made->autorelease();
        scene->addChild(made);
        return made;
    }

    static float textureWidth(const VqPObjectAssetMirror& made)
    {
        const CCRenderTexture* texture = made.renderTexture();
        return texture != nullptr && texture->getSprite() != nullptr ? texture->getSprite()->getContentSize().width
                                                                     : 0.0f;
    }

    void writeShader(const std::string& source)
    {
        const std::filesystem::path folder = dir.path() / "data" / "shaders";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "WaterReflection.fsh") << source;
    }

    static void pass(VqPObjectAssetMirror& made)
    {
        made.beginReflectionPass();
        made.endReflectionPass();
    }
};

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
        drawFrame();
    }
}

TEST_F(MirrorTest, AMissingOrBrokenShaderLeavesTheReflectionUntinted)
{
    VqPObjectAssetMirror* missing = mirror(CCPoint(1.0f, 1.0f));
    pass(*missing);
    ASSERT_NE(missing->renderTexture(), nullptr);
    CCGLProgram* builtIn = missing->renderTexture()->getSprite()->getShaderProgram();

    writeShader("void main() { gl_FragColor = ");
    VqPObjectAssetMirror* broken = mirror(CCPoint(1.0f, 1.0f));
    pass(*broken);
    CCGLProgram* brokenProgram = broken->renderTexture()->getSprite()->getShaderProgram();
    EXPECT_TRUE(brokenProgram == builtIn || brokenProgram->isFallback());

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
