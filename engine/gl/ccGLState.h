// Small GL state helpers under the names drawing code calls (ccGLUseProgram,
// ccGLBindTexture2D, ...). They keep no cache: the player's own drawing mixes raw GL
// calls with the engine's, so every call goes to GL, and every helper does nothing
// without a context (headless).
#pragma once

#include "base/ccTypes.h"

// The vertex attribute slots every built-in program binds its attributes to.
enum {
    kCCVertexAttrib_Position = 0,
    kCCVertexAttrib_Color = 1,
    kCCVertexAttrib_TexCoords = 2,
    kCCVertexAttrib_MAX = 3,
};

enum {
    kCCVertexAttribFlag_None = 0,
    kCCVertexAttribFlag_Position = 1 << kCCVertexAttrib_Position,
    kCCVertexAttribFlag_Color = 1 << kCCVertexAttrib_Color,
    kCCVertexAttribFlag_TexCoords = 1 << kCCVertexAttrib_TexCoords,
    kCCVertexAttribFlag_PosColorTex =
        kCCVertexAttribFlag_Position | kCCVertexAttribFlag_Color | kCCVertexAttribFlag_TexCoords,
};

// The blend function drawing starts from: premultiplied alpha, as every image texture is.
constexpr ccBlendFunc kCCBlendFuncDefault{1 /* GL_ONE */, 0x0303 /* GL_ONE_MINUS_SRC_ALPHA */};

void ccGLUseProgram(GLuint program);
// Binds `texture` to unit 0.
void ccGLBindTexture2D(GLuint texture);
void ccGLBlendFunc(GLenum source, GLenum destination);
// Enables the attribute arrays named in `flags` and disables the other built-in ones.
void ccGLEnableVertexAttribs(unsigned int flags);
