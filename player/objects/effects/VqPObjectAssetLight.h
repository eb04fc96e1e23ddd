// VqPObjectAssetLight: a light of the game field. Each frame it casts rays from its
// centre through the physics world to the corners of its box and past the vertices of
// every shadow-casting fixture around it, and draws the fan of points they reach with
// the light map, tinted by its colour: light stops at walls and solid objects cast
// shadows. Without shadows (switched off, or a slow device) it draws a plain square.
#pragma once

#include "objects/base/VqPObjectAsset.h"

#include <box2d/b2_math.h>

#include <array>
#include <vector>

class b2Fixture;
class b2World;
class CCGLProgram;
class CCTexture2D;
class VqModelObjectLight;

class VqPObjectAssetLight : public VqPObjectAsset {
public:
    // Vertices of the fan: the centre, two per ray at most, and the closing one.
    static constexpr std::size_t kMaxRays = 4 + 80 * 8;
    static constexpr std::size_t kFanCapacity = 1 + 2 * kMaxRays + 1;

    explicit VqPObjectAssetLight(std::shared_ptr<VqModel> model);

    void update(float dt) override;
    void draw() override;
    // The model is let go at state 5: the light goes dark for good.
    void setState(int state) override;
    CCRect boundingRect() override;
    // The light has no body; it only keeps the world to cast its rays in.
    void createPhysicsBody(b2World* world, bool onlyWhenNeeded) override;

    // The fan of the last update, relative to the centre, in points; entry 0 is the centre.
    std::size_t pointCount() const { return m_pointCount; }
    const CCPoint& pointAt(std::size_t i) const { return m_points[i]; }

    // Where lines from `light` touch the circle at `centre` of radius `radius`; false
    // when the light is inside it or the radius is not a positive number.
    static bool circleTangentPoints(const b2Vec2& centre, float radius, const b2Vec2& light, b2Vec2& first,
                                    b2Vec2& second);

private:
    bool shadowsOn() const;
    bool insideCaster() const;
    void addCornerRays();
    void addFixtureRays(const std::vector<b2Fixture*>& fixtures);
    void addPolygonRays(const b2Fixture& fixture);
    void addCircleRays(const b2Fixture& fixture);
    void addRay(const b2Vec2& target, const b2Vec2& offset);
    void castRays();
    void appendPoint(const b2Vec2& metres);
    void prepareFan();

    std::shared_ptr<VqModelObjectLight> m_light;
    CCGLProgram* m_shaderProgram = nullptr;
    int m_colorUniform = -1;
    b2World* m_world = nullptr;
    CCTexture2D* m_lightTexture = nullptr;
    std::array<CCPoint, kFanCapacity> m_points{};
    std::array<CCPoint, kFanCapacity> m_texCoords{};
    std::array<b2Vec2, kMaxRays> m_rays{};
    std::array<b2Vec2, kMaxRays> m_rayOffsets{};
    std::size_t m_rayCount = 0;
    std::size_t m_pointCount = 0;
    float m_radius = 0.0f;
    b2AABB m_queryBox{};
    b2Vec2 m_centre{0.0f, 0.0f};
};
