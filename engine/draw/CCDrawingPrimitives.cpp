/*
 * Every shape goes through one helper that binds the flat-colour shader, sets its colour uniform,
 * points the position attribute at the caller's point array and issues one draw call. Outline
 * shapes read the file-wide colour set by ccDrawColor4F, while solid shapes take their colour as
 * an argument.
 */
#include "draw/CCDrawingPrimitives.h"

#include "director/CCDirector.h"
#include "gl/CCGL.h"
#include "gl/CCGLContext.h"
#include "gl/CCGLProgram.h"
#include "gl/CCShaderCache.h"
#include "gl/ccGLState.h"

namespace {

// The vertex pointer below hands CCPoint arrays straight to GL as tightly packed float pairs.
static_assert(sizeof(CCPoint) == 2 * sizeof(GLfloat), "points are passed to GL as float pairs");

ccColor4F g_outlineColor{1.0f, 1.0f, 1.0f, 1.0f};

void drawVertices(GLenum mode, const CCPoint* vertices, unsigned int count, const ccColor4F& color)
{
    // With no context, no array or zero points, nothing is drawn and no draw is counted.
    if (!ccGLHasContext() || vertices == nullptr || count == 0) {
        return;
    }
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor);
    program->use();
    program->setUniformsForBuiltins();
    program->setUniformLocationWith4f(program->getUniformLocationForName("u_color"), color.r, color.g, color.b,
                                      color.a);
    ccGLBlendFunc(kCCBlendFuncDefault.src, kCCBlendFuncDefault.dst);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_None);
    CCDirector::sharedDirector()->addDraws(1);
}

void rectCorners(const CCPoint& origin, const CCPoint& destination, CCPoint corners[4])
{
    // The corners go round the rectangle, as both a line loop and a triangle fan need: origin
    // (0,0) and destination (4,2) give (0,0), (4,0), (4,2), (0,2).
    corners[0] = origin;
    corners[1] = CCPoint(destination.x, origin.y);
    corners[2] = destination;
    corners[3] = CCPoint(origin.x, destination.y);
}

} // namespace

void ccDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    g_outlineColor = {r, g, b, a};
}

void ccDrawLine(const CCPoint& origin, const CCPoint& destination)
{
    const CCPoint line[2] = {origin, destination};
    drawVertices(GL_LINES, line, 2, g_outlineColor);
}

void ccDrawRect(CCPoint origin, CCPoint destination)
{
    CCPoint corners[4];
    rectCorners(origin, destination, corners);
    drawVertices(GL_LINE_LOOP, corners, 4, g_outlineColor);
}

void ccDrawPoly(const CCPoint* vertices, unsigned int count, bool closePolygon)
{
    // An open polygon leaves out the segment from the last point back to the first.
    drawVertices(closePolygon ? GL_LINE_LOOP : GL_LINE_STRIP, vertices, count, g_outlineColor);
}

void ccDrawSolidRect(CCPoint origin, CCPoint destination, ccColor4F color)
{
    CCPoint corners[4];
    rectCorners(origin, destination, corners);
    drawVertices(GL_TRIANGLE_FAN, corners, 4, color);
}

void ccDrawSolidPoly(const CCPoint* vertices, unsigned int count, ccColor4F color)
{
    drawVertices(GL_TRIANGLE_FAN, vertices, count, color);
}
