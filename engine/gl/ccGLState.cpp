/*
 * Forwards each state change straight to GL, behind the context check.
 */
#include "gl/ccGLState.h"

#include "gl/CCGL.h"
#include "gl/CCGLContext.h"

void ccGLUseProgram(GLuint program)
{
    if (ccGLHasContext()) {
        glUseProgram(program);
    }
}

void ccGLBindTexture2D(GLuint texture)
{
    if (ccGLHasContext()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

void ccGLBlendFunc(GLenum source, GLenum destination)
{
    if (!ccGLHasContext()) {
        return;
    }
    // Blending is switched on with every call, so the function set here always applies.
    glEnable(GL_BLEND);
    glBlendFunc(source, destination);
}

void ccGLEnableVertexAttribs(unsigned int flags)
{
    if (!ccGLHasContext()) {
        return;
    }
    for (GLuint slot = 0; slot < kCCVertexAttrib_MAX; ++slot) {
        // Bit n of flags stands for slot n; flags 5 enables slots 0 and 2 and disables slot 1.
        if ((flags & (1u << slot)) != 0) {
            glEnableVertexAttribArray(slot);
        } else {
            glDisableVertexAttribArray(slot);
        }
    }
}
