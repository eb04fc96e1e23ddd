/*
 * Wraps framebuffer objects behind one table of function pointers chosen from what the current
 * context offers, so callers never care which extension is in use. Without either path the helpers
 * do nothing and generating returns 0.
 */
#include "gl/ccGLFramebuffer.h"

#include "gl/CCGL.h"
#include "platform/CCEngineLog.h"

namespace {

// One set of entry points; the ARB (core) and EXT functions share their signatures.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC gen;
    PFNGLDELETEFRAMEBUFFERSPROC remove;
    PFNGLBINDFRAMEBUFFERPROC bind;
    PFNGLFRAMEBUFFERTEXTURE2DPROC attachTexture;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkStatus;
};

// Looked up on each call: GLEW's pointers change with the context.
const FramebufferCalls* calls()
{
    // Static so the returned pointer stays valid; it is overwritten on each call rather than
    // cached.
    static FramebufferCalls current{};
    // The core or ARB path is preferred; EXT is used only when neither GL 3.0 nor the ARB
    // extension is there.
    if (GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object) {
        current = {glGenFramebuffers, glDeleteFramebuffers, glBindFramebuffer, glFramebufferTexture2D,
                   glCheckFramebufferStatus};
        return &current;
    }
    if (GLEW_EXT_framebuffer_object) {
        current = {glGenFramebuffersEXT, glDeleteFramebuffersEXT, glBindFramebufferEXT, glFramebufferTexture2DEXT,
                   glCheckFramebufferStatusEXT};
        return &current;
    }
    return nullptr;
}

} // namespace

bool ccGLFramebuffersAvailable()
{
    return calls() != nullptr;
}

GLuint ccGLGenFramebuffer()
{
    GLuint framebuffer = 0;
    if (const FramebufferCalls* gl = calls()) {
        gl->gen(1, &framebuffer);
    }
    return framebuffer;
}

void ccGLDeleteFramebuffer(GLuint framebuffer)
{
    // Name 0 is skipped.
    if (const FramebufferCalls* gl = calls(); gl && framebuffer != 0) {
        gl->remove(1, &framebuffer);
    }
}

void ccGLBindFramebuffer(GLuint framebuffer)
{
    if (const FramebufferCalls* gl = calls()) {
        gl->bind(GL_FRAMEBUFFER, framebuffer);
    }
}

GLuint ccGLBoundFramebuffer()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<GLuint>(bound);
}

bool ccGLAttachColorTexture(GLuint texture)
{
    const FramebufferCalls* gl = calls();
    if (gl == nullptr) {
        return false;
    }
    // Mip level 0 of the texture becomes colour attachment 0.
    gl->attachTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const GLenum status = gl->checkStatus(GL_FRAMEBUFFER);
    // Any status but complete is a failure, and the texture stays attached.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ccEngineLog("render texture: the framebuffer is not complete (status 0x%x)", status);
        return false;
    }
    return true;
}
