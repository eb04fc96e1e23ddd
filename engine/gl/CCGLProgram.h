// CCGLProgram: a GLSL program (a vertex and a fragment shader) under the engine's
// attribute and uniform names, with the calls drawing code makes on it (use, built-in
// matrices, uniform setters). The GL program is built from the kept sources whenever a
// context exists and it has none yet, so a program made headless, or one whose context
// went away, builds itself on first use. A source that does not compile or link is
// logged with GL's info log, and the program falls back to the built-in
// position-texture-colour program so that what it draws stays visible.
#pragma once

#include "base/CCObject.h"
#include "base/ccTypes.h"

#include <string>
#include <utility>
#include <vector>

// Names shared by the built-in programs and a game's own shader files.
constexpr char kCCAttributeNamePosition[] = "a_position";
constexpr char kCCAttributeNameColor[] = "a_color";
constexpr char kCCAttributeNameTexCoord[] = "a_texCoord";
constexpr char kCCUniformPMatrix_s[] = "CC_PMatrix";
constexpr char kCCUniformMVMatrix_s[] = "CC_MVMatrix";
constexpr char kCCUniformMVPMatrix_s[] = "CC_MVPMatrix";
constexpr char kCCUniformSampler_s[] = "CC_Texture0";
// vec4 (t / 10, t, 2 t, 4 t) of the frame time t in seconds; see setFrameTime.
constexpr char kCCUniformTime_s[] = "CC_Time";

class CCGLProgram : public CCObject {
public:
    CCGLProgram() = default;
    ~CCGLProgram() override;

    // Takes both sources (compiled now when a context exists). False when a source is
    // missing or does not compile; the program then holds the fallback program.
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    // Binds an attribute name to a slot at link time. a_position, a_color and a_texCoord
    // are bound to 0, 1 and 2 without being asked.
    void addAttribute(const char* attributeName, GLuint index);
    // False when linking fails; the program then holds the fallback program.
    bool link();
    // Points the sampler CC_Texture0 at texture unit 0.
    void updateUniforms();
    void use();
    // Sets the matrices from the current projection and model-view stacks, and CC_Time
    // from the frame time.
    void setUniformsForBuiltins();

    // The frame time CC_Time carries: the director sets it to the seconds of frame time
    // it has run before it draws each frame, so every program that draws in a frame
    // sees the same time.
    static void setFrameTime(float seconds);

    // -1 for an unknown name and while there is no context.
    GLint getUniformLocationForName(const char* name);
    // The setters make this program current and ignore location -1.
    void setUniformLocationWith1i(GLint location, GLint value);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, GLsizei count);

    // The GL program object; 0 while there is no context.
    GLuint getProgram();
    // True once the program's own sources failed and it draws with the fallback.
    bool isFallback() const { return m_fallback; }

private:
    // Builds the GL program for the current context when it has none; false headless.
    bool ensureBuilt();
    bool isBuiltForCurrentContext() const;
    // Compiles and attaches both shaders, falling back once on failure; false when the
    // program's own sources failed.
    bool compile();
    bool compileSources();
    // Binds the attributes and links, falling back once on failure.
    bool linkOrFallBack();
    bool linkProgram();
    void switchToFallback();
    void deleteProgram();
    void applySampler();
    // Makes the program current for a uniform setter; false when it cannot be.
    bool prepareUniform(GLint location);

    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::vector<std::pair<std::string, GLuint>> m_attributes;
    bool m_linkRequested = false;
    bool m_samplerRequested = false;
    bool m_fallback = false;

    GLuint m_program = 0;
    unsigned int m_generation = 0;
    GLint m_projectionLocation = -1;
    GLint m_modelViewLocation = -1;
    GLint m_mvpLocation = -1;
    GLint m_samplerLocation = -1;
    GLint m_timeLocation = -1;
};
