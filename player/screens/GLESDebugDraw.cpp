/*
 * Converts Box2D shapes into point lists scaled from metres to points and draws each through one
 * shader program. drawPoints binds the program, sets the colour uniform and the position
 * attribute, and issues one draw call. The shape methods only build vertices and choose the
 * primitive. Solid shapes draw a half-strength fill, then a full-colour outline over it.
 */
#include "screens/GLESDebugDraw.h"

#include "director/CCDirector.h"
#include "gl/CCGL.h"
#include "gl/CCGLContext.h"
#include "gl/CCGLProgram.h"
#include "gl/CCShaderCache.h"
#include "gl/ccGLState.h"

#include <box2d/b2_settings.h>

#include <cmath>

namespace {

// Box2D polygons carry at most b2_maxPolygonVertices; the fixed buffer covers them.
constexpr int kSolidPolygonSlots = 10;
static_assert(b2_maxPolygonVertices <= kSolidPolygonSlots, "solid polygons fit the fixed vertex buffer");

constexpr float kCircleStep = 0.3926991f; // 2π / 16
constexpr float kAxisLength = 0.4f;       // metres

} // namespace

namespace debugdraw {

std::vector<CCPoint> toPoints(const b2Vec2* vertices, int count, float ratio)
{
    std::vector<CCPoint> points;
    // A negative count reserves nothing, and the loop then adds no points.
    points.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        points.emplace_back(vertices[i].x * ratio, vertices[i].y * ratio);
    }
    return points;
}

std::array<CCPoint, kCircleSegments> circlePoints(const b2Vec2& centre, float radius, float ratio)
{
    std::array<CCPoint, kCircleSegments> points;
    float theta = 0.0f;
    for (CCPoint& point : points) {
        // Starts at angle 0: centre (0, 0), radius 1 and ratio 20 give a first point of (20, 0),
        // then it steps counter-clockwise.
        point = CCPoint((centre.x + radius * std::cos(theta)) * ratio, (centre.y + radius * std::sin(theta)) * ratio);
        theta += kCircleStep;
    }
    return points;
}

std::array<b2Vec2, 2> transformAxisEnds(const b2Transform& transform)
{
    const b2Vec2& p = transform.p;
    // At the origin with no rotation, the ends are (0.4, 0) and (0, 0.4).
    return {p + kAxisLength * transform.q.GetXAxis(), p + kAxisLength * transform.q.GetYAxis()};
}

} // namespace debugdraw

GLESDebugDraw::GLESDebugDraw()
    : m_program(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor))
{
    // With no program, the colour location stays -1 and every draw returns early.
    if (m_program != nullptr) {
        m_colourLocation = m_program->getUniformLocationForName("u_color");
    }
}

void GLESDebugDraw::drawPoints(unsigned mode, const CCPoint* points, int count, float r, float g, float b, float a)
{
    // Without a GL context nothing is drawn, so the debug drawer can exist headless.
    if (m_program == nullptr || !ccGLHasContext() || count <= 0) {
        return;
    }
    m_program->use();
    // Loads the engine's current projection and model-view matrices into the program.
    m_program->setUniformsForBuiltins();
    if (m_colourLocation < 0) {
        // Looked up again once a context exists: a field built headless had none.
        m_colourLocation = m_program->getUniformLocationForName("u_color");
    }
    m_program->setUniformLocationWith4f(m_colourLocation, r, g, b, a);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, points);
    glDrawArrays(mode, 0, count);
    // Turns the position attribute off again so later engine draws start from a known attribute
    // state.
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_None);
    // Counts this as one draw call in the director's statistics.
    CCDirector::sharedDirector()->addDraws(1);
}

void GLESDebugDraw::drawFilledThenOutlined(const CCPoint* points, int count, const b2Color& color)
{
    // The fill goes first so the full-colour outline lies on top of it.
    drawPoints(GL_TRIANGLE_FAN, points, count, color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 0.5f);
    drawPoints(GL_LINE_LOOP, points, count, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    const std::vector<CCPoint> points = debugdraw::toPoints(vertices, vertexCount, m_ratio);
    // An empty or negative count draws nothing, since drawPoints rejects it.
    drawPoints(GL_LINE_LOOP, points.data(), vertexCount, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    CCPoint points[kSolidPolygonSlots];
    // At most ten vertices are used, the size of the buffer.
    const int count = vertexCount < kSolidPolygonSlots ? vertexCount : kSolidPolygonSlots;
    for (int i = 0; i < count; ++i) {
        points[i] = CCPoint(vertices[i].x * m_ratio, vertices[i].y * m_ratio);
    }
    drawFilledThenOutlined(points, count, color);
}

void GLESDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    const auto points = debugdraw::circlePoints(center, radius, m_ratio);
    drawPoints(GL_LINE_LOOP, points.data(), debugdraw::kCircleSegments, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color)
{
    const auto points = debugdraw::circlePoints(center, radius, m_ratio);
    drawFilledThenOutlined(points.data(), debugdraw::kCircleSegments, color);
    // A line of length radius from the centre along `axis`, in the outline colour.
    DrawSegment(center, center + radius * axis, color);
}

void GLESDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
    const CCPoint points[2] = {CCPoint(p1.x * m_ratio, p1.y * m_ratio), CCPoint(p2.x * m_ratio, p2.y * m_ratio)};
    drawPoints(GL_LINES, points, 2, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawTransform(const b2Transform& xf)
{
    const auto ends = debugdraw::transformAxisEnds(xf);
    // The x axis is drawn red and the y axis green.
    DrawSegment(xf.p, ends[0], b2Color(1.0f, 0.0f, 0.0f));
    DrawSegment(xf.p, ends[1], b2Color(0.0f, 1.0f, 0.0f));
}

void GLESDebugDraw::DrawPoint(const b2Vec2& p, float, const b2Color& color)
{
    // The requested size is not used.
    const CCPoint point(p.x * m_ratio, p.y * m_ratio);
    drawPoints(GL_POINTS, &point, 1, color.r, color.g, color.b, 1.0f);
}
