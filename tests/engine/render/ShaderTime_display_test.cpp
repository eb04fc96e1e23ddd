// The frame time the shader prelude offers as CC_Time: a game's shader file that reads
// it builds, and what it draws follows the frames.
#include "RenderPictures.h"
#include "RenderTestSupport.h"

#include "gl/CCGL.h"
#include "gl/CCGLProgram.h"
#include "gl/ccShaders.h"
#include "platform/CCFileUtils.h"
#include "sprites/CCSprite.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Red rises by 6 a second (a tenth each frame at 60 frames a second); green and blue
// read the other parts of CC_Time so that none of them is optimised away.
const char* const kTimedShader = "#ifdef GL_ES\n"
                                 "precision lowp float;\n"
                                 "#endif\n"
                                 "varying vec2 v_texCoord;\n"
                                 "uniform sampler2D CC_Texture0;\n"
                                 "void main()\n"
                                 "{\n"
                                 "    float t = CC_Time.y;\n"
                                 "    float agree = abs(CC_Time.x * 10.0 - t) + abs(CC_Time.z - 2.0 * t)"
                                 " + abs(CC_Time.w - 4.0 * t);\n"
                                 "    gl_FragColor = vec4(clamp(t * 6.0, 0.0, 1.0), agree < 0.001 ? 1.0 : 0.0, 0.0, 1.0)"
                                 " * texture2D(CC_Texture0, v_texCoord).a;\n"
                                 "}\n";

class ShaderTimeTest : public RenderTest {
protected:
    // Built the way a game builds its own shader file over the engine's vertex shader.
    CCGLProgram* programFromFile()
    {
        const std::string path = dir.write("Timed.fsh", kTimedShader).string();
        const auto bytes = CCFileUtils::sharedFileUtils()->getFileData(path, "rt");
        const std::string source(bytes->begin(), bytes->end());
        auto* program = new CCGLProgram();
        program->autorelease();
        program->initWithVertexShaderByteArray(ccPositionTextureA8Color_vert, source.c_str());
        program->link();
        program->updateUniforms();
        return program;
    }

    static std::array<GLfloat, 4> timeUniform(CCGLProgram& program)
    {
        std::array<GLfloat, 4> value{};
        glGetUniformfv(program.getProgram(), program.getUniformLocationForName("CC_Time"), value.data());
        return value;
    }
};

TEST_F(ShaderTimeTest, AShaderReadingTheFrameTimeBuildsAndSeesItAdvanceEachFrame)
{
    writeChecker(dir, "white.png", 16, 16, kWhite, kWhite);
    CCGLProgram* program = programFromFile();
    ASSERT_FALSE(program->isFallback());
    ASSERT_GE(program->getUniformLocationForName("CC_Time"), 0);
    CCSprite* sprite = CCSprite::create("white.png");
    sprite->setPosition(128, 128);
    sprite->setShaderProgram(program);
    scene->addChild(sprite);

    drawFrame();
    const std::array<GLfloat, 4> first = timeUniform(*program);
    const CCFrameImage frame = drawFrame();
    const std::array<GLfloat, 4> second = timeUniform(*program);

    const float t = second[1];
    EXPECT_NEAR(t - first[1], 1.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(second[0], t / 10.0f, 1e-5f);
    EXPECT_NEAR(second[2], 2.0f * t, 1e-5f);
    EXPECT_NEAR(second[3], 4.0f * t, 1e-5f);
    const auto red = static_cast<GLubyte>(std::min(t * 6.0f, 1.0f) * 255.0f + 0.5f);
    expectPixels(frame, {{"the sprite, red by the time drawn, green where the parts agree", 128, 128,
                          ccc4(red, 255, 0, 255)}});
}

} // namespace
