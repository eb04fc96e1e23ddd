/*
 * Keeps a program's shader sources, attribute bindings and link and sampler requests on the CPU
 * side, and builds the GL program from them lazily, stamped with the context generation it was
 * made in. Entry points that need GL go through ensureBuilt, which rebuilds whenever that stamp no
 * longer matches, replaying compile, link with the recorded bindings, and the sampler setting in
 * that order. Compiling and linking each fall back once to the built-in position-texture-colour
 * sources, and m_fallback stops a failing fallback from being retried. Uniform setters make the
 * program current first, since glUniform acts on the current program.
 */
#include "gl/CCGLProgram.h"

#include "base/MatrixStack.h"
#include "gl/CCGL.h"
#include "gl/CCGLContext.h"
#include "gl/ccGLState.h"
#include "gl/ccShaders.h"
#include "platform/CCEngineLog.h"

namespace {

// Declares the built-in matrices and the frame time, and lets GL ES sources compile as
// GLSL 1.20.
constexpr char kPrelude[] = "#define lowp\n"
                            "#define mediump\n"
                            "#define highp\n"
                            "uniform mat4 CC_PMatrix;\n"
                            "uniform mat4 CC_MVMatrix;\n"
                            "uniform mat4 CC_MVPMatrix;\n"
                            "uniform vec4 CC_Time;\n";
// Prepended only when the source brings no #version of its own, because GLSL allows nothing but
// comments and whitespace before #version.
constexpr char kVersionLine[] = "#version 120\n";

// The source behind the prelude; a #version line of the source's own stays first.
std::string withPrelude(const std::string& source)
{
    // Leading whitespace is skipped before looking for #version; a source "\n#version 110\nvoid
    // main..." keeps its first two lines, then gets the prelude, then the rest.
    const size_t start = source.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && source.compare(start, 8, "#version") == 0) {
        const size_t lineEnd = source.find('\n', start);
        // A lone #version line with no newline still needs one before the prelude's first #define.
        if (lineEnd == std::string::npos) {
            return source + "\n" + kPrelude;
        }
        return source.substr(0, lineEnd + 1) + kPrelude + source.substr(lineEnd + 1);
    }
    return std::string(kVersionLine) + kPrelude + source;
}

std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte so the buffer is never empty; GL's reported length includes the
    // terminating null.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    // Going through c_str() cuts the copy at the first null, dropping the terminator from the
    // returned text.
    return log.c_str();
}

std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.c_str();
}

// A compiled shader, or 0 (logged).
GLuint compileShader(GLenum type, const std::string& source)
{
    const GLuint shader = glCreateShader(type);
    const std::string full = withPrelude(source);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        ccEngineLog("CCGLProgram: the %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                    shaderLog(shader).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Seconds of frame time the director has run; what CC_Time is made from.
float g_frameTime = 0.0f;

} // namespace

void CCGLProgram::setFrameTime(float seconds)
{
    g_frameTime = seconds;
}

CCGLProgram::~CCGLProgram()
{
    deleteProgram();
}

bool CCGLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource)
{
    deleteProgram();
    // Cleared so new sources start with no pending link or sampler request and a fresh chance to
    // fall back once.
    m_linkRequested = false;
    m_samplerRequested = false;
    m_fallback = false;
    if (vertexSource == nullptr || fragmentSource == nullptr) {
        ccEngineLog("CCGLProgram: a shader source is missing; the built-in program is used");
        switchToFallback();
        // Headless, only the fallback sources are kept; they compile later in ensureBuilt.
        if (ccGLHasContext()) {
            compileSources();
        }
        return false;
    }
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    // Without a context the sources are only kept and true is returned; compiling waits for first
    // use.
    return !ccGLHasContext() || compile();
}

void CCGLProgram::addAttribute(const char* attributeName, GLuint index)
{
    if (attributeName == nullptr) {
        return;
    }
    // Recorded even when already built, so linkProgram can bind it again after a rebuild in a new
    // context.
    m_attributes.emplace_back(attributeName, index);
    if (isBuiltForCurrentContext()) {
        // A binding takes effect only at the next glLinkProgram.
        glBindAttribLocation(m_program, index, attributeName);
    }
}

bool CCGLProgram::link()
{
    // Recorded first so ensureBuilt links again whenever it rebuilds; headless, the link is
    // reported as success and happens later.
    m_linkRequested = true;
    if (!ccGLHasContext()) {
        return true;
    }
    if (!isBuiltForCurrentContext()) {
        // A program from an older context, or none yet, must be compiled before it can link.
        compile();
    }
    return linkOrFallBack();
}

void CCGLProgram::updateUniforms()
{
    m_samplerRequested = true;
    if (isBuiltForCurrentContext()) {
        applySampler();
    }
}

void CCGLProgram::use()
{
    if (ensureBuilt()) {
        ccGLUseProgram(m_program);
    }
}

void CCGLProgram::setUniformsForBuiltins()
{
    if (!ensureBuilt()) {
        return;
    }
    const Matrix4 projection = topMatrix(MatrixStack::Projection);
    const Matrix4 modelView = topMatrix(MatrixStack::ModelView);
    // Projection times model-view, so a vertex goes through the model-view matrix first.
    const Matrix4 mvp = multiplyMatrices(projection, modelView);
    setUniformLocationWithMatrix4fv(m_projectionLocation, projection.elements, 1);
    setUniformLocationWithMatrix4fv(m_modelViewLocation, modelView.elements, 1);
    setUniformLocationWithMatrix4fv(m_mvpLocation, mvp.elements, 1);
    // For t = 5 seconds CC_Time becomes (0.5, 5, 10, 20).
    setUniformLocationWith4f(m_timeLocation, g_frameTime / 10.0f, g_frameTime, g_frameTime * 2.0f, g_frameTime * 4.0f);
}

GLint CCGLProgram::getUniformLocationForName(const char* name)
{
    if (name == nullptr || !ensureBuilt()) {
        return -1;
    }
    return glGetUniformLocation(m_program, name);
}

void CCGLProgram::setUniformLocationWith1i(GLint location, GLint value)
{
    if (prepareUniform(location)) {
        glUniform1i(location, value);
    }
}

void CCGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4)
{
    if (prepareUniform(location)) {
        glUniform4f(location, f1, f2, f3, f4);
    }
}

void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrices, GLsizei count)
{
    if (matrices != nullptr && count > 0 && prepareUniform(location)) {
        glUniformMatrix4fv(location, count, GL_FALSE, matrices);
    }
}

GLuint CCGLProgram::getProgram()
{
    return ensureBuilt() ? m_program : 0;
}

// --- building ----------------------------------------------------------------------------------

bool CCGLProgram::ensureBuilt()
{
    if (isBuiltForCurrentContext()) {
        return true;
    }
    if (!ccGLHasContext()) {
        return false;
    }
    // A rebuild redoes every step asked for earlier, in the order the first build did them:
    // compile, link, then sampler.
    compile();
    if (m_linkRequested) {
        linkOrFallBack();
    }
    if (m_samplerRequested) {
        applySampler();
    }
    // m_program is still 0 when even the fallback failed, so callers then skip their GL calls.
    return m_program != 0;
}

bool CCGLProgram::isBuiltForCurrentContext() const
{
    // A nonzero name stamped with an earlier generation counts as unbuilt, since that name died
    // with its context.
    return m_program != 0 && ccGLHasContext() && m_generation == ccGLContextGeneration();
}

bool CCGLProgram::compile()
{
    if (compileSources()) {
        return true;
    }
    // Only one fallback attempt: once the fallback sources are in place, a failure here just
    // returns false.
    if (!m_fallback) {
        switchToFallback();
        compileSources();
    }
    return false;
}

bool CCGLProgram::compileSources()
{
    // Drops the previous program first, so a rebuild or fallback does not leave the old one alive
    // in this context.
    deleteProgram();
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, m_vertexSource);
    // The fragment shader is compiled only after the vertex one succeeded; otherwise fragment
    // stays 0 and both failures share the cleanup below.
    const GLuint fragment = vertex != 0 ? compileShader(GL_FRAGMENT_SHADER, m_fragmentSource) : 0;
    if (fragment == 0) {
        if (vertex != 0) {
            glDeleteShader(vertex);
        }
        return false;
    }
    m_program = glCreateProgram();
    // Stamps the program with its context; isBuiltForCurrentContext compares against this.
    m_generation = ccGLContextGeneration();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    // Attached shaders live as long as the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return true;
}

bool CCGLProgram::linkOrFallBack()
{
    if (linkProgram()) {
        // A successful link of the fallback still reports false, so link() tells the caller its
        // own sources are not in use.
        return !m_fallback;
    }
    if (!m_fallback) {
        switchToFallback();
        if (compileSources()) {
            // A fallback that fails to link leaves m_program 0 through linkProgram's
            // deleteProgram.
            linkProgram();
        }
    }
    return false;
}

bool CCGLProgram::linkProgram()
{
    if (m_program == 0) {
        return false;
    }
    // The three built-in attributes go to fixed slots before the user's bindings, so a later
    // addAttribute for the same name wins.
    glBindAttribLocation(m_program, kCCVertexAttrib_Position, kCCAttributeNamePosition);
    glBindAttribLocation(m_program, kCCVertexAttrib_Color, kCCAttributeNameColor);
    glBindAttribLocation(m_program, kCCVertexAttrib_TexCoords, kCCAttributeNameTexCoord);
    for (const auto& [name, index] : m_attributes) {
        glBindAttribLocation(m_program, index, name.c_str());
    }
    glLinkProgram(m_program);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        ccEngineLog("CCGLProgram: the program does not link: %s", programLog(m_program).c_str());
        deleteProgram();
        return false;
    }
    // Looked up once per link; a uniform the sources do not use comes back -1, and its setter then
    // does nothing.
    m_projectionLocation = glGetUniformLocation(m_program, kCCUniformPMatrix_s);
    m_modelViewLocation = glGetUniformLocation(m_program, kCCUniformMVMatrix_s);
    m_mvpLocation = glGetUniformLocation(m_program, kCCUniformMVPMatrix_s);
    m_samplerLocation = glGetUniformLocation(m_program, kCCUniformSampler_s);
    m_timeLocation = glGetUniformLocation(m_program, kCCUniformTime_s);
    return true;
}

void CCGLProgram::switchToFallback()
{
    m_fallback = true;
    m_vertexSource = ccPositionTextureColor_vert;
    m_fragmentSource = ccPositionTextureColor_frag;
}

void CCGLProgram::deleteProgram()
{
    // Only a name from the current context is deleted; one from an older context is just
    // forgotten.
    if (isBuiltForCurrentContext()) {
        glDeleteProgram(m_program);
    }
    m_program = 0;
    // Resetting to -1 makes every setter a no-op until the next successful link.
    m_projectionLocation = m_modelViewLocation = m_mvpLocation = m_samplerLocation = m_timeLocation = -1;
}

void CCGLProgram::applySampler()
{
    // Unit 0, matching ccGLBindTexture2D, which binds to GL_TEXTURE0.
    setUniformLocationWith1i(m_samplerLocation, 0);
}

bool CCGLProgram::prepareUniform(GLint location)
{
    // The location check comes first so -1 never triggers a build; ensureBuilt can call back here
    // through applySampler, and that ends because the program is already built by then or the
    // location is -1.
    if (location < 0 || !ensureBuilt()) {
        return false;
    }
    // glUniform writes to the current program, so this one has to be current.
    ccGLUseProgram(m_program);
    return true;
}
