/*
 * Sets up one textured draw: picks the program, feeds it the matrices, binds the texture and blend
 * function, and points the three built-in attribute slots at client-side vertex memory, then draws
 * and resets state. Strips draw straight from the vertices; quads reuse a grow-on-demand index
 * list that splits each quad into two triangles.
 */
#include "gl/ccDrawTextured.h"

#include "gl/CCGL.h"
#include "gl/CCGLContext.h"
#include "gl/CCGLProgram.h"
#include "gl/CCShaderCache.h"
#include "gl/ccGLState.h"
#include "textures/CCTexture2D.h"

#include <cstddef>
#include <vector>

namespace {

// Lets a quad array be read as a plain vertex array, where quad i holds vertices 4i to 4i+3.
static_assert(sizeof(CCSpriteQuad) == 4 * sizeof(CCSpriteVertex), "quads must be packed vertices");

bool prepare(CCGLProgram* program, const CCTexture2D* texture, const ccBlendFunc& blend, const CCSpriteVertex* vertices)
{
    if (!ccGLHasContext() || texture == nullptr || vertices == nullptr) {
        return false;
    }
    if (program == nullptr) {
        program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
    }
    program->use();
    program->setUniformsForBuiltins();
    ccGLBindTexture2D(texture->getName());
    ccGLBlendFunc(blend.src, blend.dst);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
    constexpr GLsizei stride = sizeof(CCSpriteVertex);
    // Offsets come from the struct layout and the stride steps over a whole vertex, so each
    // attribute reads its own field from every vertex.
    const auto* base = reinterpret_cast<const unsigned char*>(vertices);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(CCSpriteVertex, position));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(CCSpriteVertex, color));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(CCSpriteVertex, texCoord));
    return true;
}

void finish()
{
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_None);
    ccGLBlendFunc(kCCBlendFuncDefault.src, kCCBlendFuncDefault.dst);
}

// Two triangles per quad over its corners bl, br, tl, tr.
const GLuint* quadIndices(unsigned int count)
{
    static std::vector<GLuint> indices;
    // Only the missing quads are appended; for count 2 the list is 0,1,2,1,3,2,4,5,6,5,7,6.
    for (auto quad = static_cast<GLuint>(indices.size() / 6); quad < count; ++quad) {
        const GLuint first = quad * 4;
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
    }
    // The list only grows, so it may hold more quads than asked; glDrawElements reads just count*6
    // of them.
    return indices.data();
}

} // namespace

void ccDrawTexturedStrip(CCGLProgram* program, const CCTexture2D* texture, const ccBlendFunc& blend,
                         const CCSpriteVertex* vertices, unsigned int count)
{
    // Fewer than three vertices make no triangle.
    if (count < 3 || !prepare(program, texture, blend, vertices)) {
        return;
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(count));
    finish();
}

void ccDrawTexturedQuads(CCGLProgram* program, const CCTexture2D* texture, const ccBlendFunc& blend,
                         const CCSpriteQuad* quads, unsigned int count)
{
    if (count == 0 || quads == nullptr || !prepare(program, texture, blend, &quads->bl)) {
        return;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT, quadIndices(count));
    finish();
}
