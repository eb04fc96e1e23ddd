// GLESDebugDraw: Box2D's debug drawing over the engine's one-colour shader program
// ("ShaderPosition_uColor" with its colour uniform "u_color"), at 20 screen points per
// physics metre: outlines in the given colour, fills at half the colour and half alpha.
// The vertex lists are pure functions (in points) so they can be checked without GL.
#pragma once

#include "catalogue/media/VqPhysicsScale.h"

#include "base/CCGeometry.h"

#include <box2d/b2_draw.h>

#include <array>
#include <vector>

class CCGLProgram;

namespace debugdraw {

// Points per physics metre.
constexpr float kPointsPerMetre = ::kPointsPerMetre;
// Circles are drawn as this many points, a step of 2π/16 radians apart.
constexpr int kCircleSegments = 16;

std::vector<CCPoint> toPoints(const b2Vec2* vertices, int count, float ratio);
std::array<CCPoint, kCircleSegments> circlePoints(const b2Vec2& centre, float radius, float ratio);
// The far ends of a transform's two axes, 0.4 metres from its position: x, then y.
std::array<b2Vec2, 2> transformAxisEnds(const b2Transform& transform);

} // namespace debugdraw

class GLESDebugDraw : public b2Draw {
public:
    GLESDebugDraw();

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    // -1 while there is no GL context.
    int colourLocation() const { return m_colourLocation; }

private:
    // Draws `count` points with `mode` in (r, g, b, a).
    void drawPoints(unsigned mode, const CCPoint* points, int count, float r, float g, float b, float a);
    void drawFilledThenOutlined(const CCPoint* points, int count, const b2Color& color);

    float m_ratio = debugdraw::kPointsPerMetre;
    CCGLProgram* m_program = nullptr;
    int m_colourLocation = -1;
};
