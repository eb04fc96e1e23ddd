// Framebuffer objects, which GL 2.1 lacks in its core: through ARB_framebuffer_object
// (or GL 3.0) when the context has it, else through EXT_framebuffer_object. Every call
// needs a context; ccGLFramebuffersAvailable says whether either path exists.
#pragma once

#include "base/ccTypes.h"

bool ccGLFramebuffersAvailable();
// 0 when framebuffers are not available.
GLuint ccGLGenFramebuffer();
void ccGLDeleteFramebuffer(GLuint framebuffer);
void ccGLBindFramebuffer(GLuint framebuffer);
// The framebuffer drawing goes to now (0 is the window).
GLuint ccGLBoundFramebuffer();
// Attaches `texture` as the colour buffer of the bound framebuffer; false (logged) when
// the framebuffer is not complete with it.
bool ccGLAttachColorTexture(GLuint texture);
