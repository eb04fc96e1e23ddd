/*
 * A light that rebuilds its lit area each update and draws it as a triangle fan. update collects
 * ray targets (the box corners, then polygon vertices and circle tangents of shadow casters) and
 * casts each one through the world. It stores the hit or far points relative to the centre, in
 * points. draw sorts these by angle, closes the fan, derives texture coordinates and draws with a
 * premultiplied colour. m_world is set only by createPhysicsBody, so update lights nothing before
 * it runs.
 */
#include "objects/effects/VqPObjectAssetLight.h"

#include "catalogue/fieldobjects/VqModelObjectLight.h"
#include "catalogue/media/VqPhysicsScale.h"
#include "model/VqModelController.h"
#include "objects/effects/VqLightFixtureCallbacks.h"
#include "services/VqPSettingsController.h"

#include "base/CCAffineTransform.h"
#include "base/MatrixStack.h"
#include "director/CCDirector.h"
#include "gl/CCGL.h"
#include "gl/CCGLContext.h"
#include "gl/CCGLProgram.h"
#include "gl/CCShaderCache.h"
#include "gl/ccGLState.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
// How far past a vertex a ray is aimed, so it grazes the corner.
constexpr float kVertexOffset = 0.005f;
// The half side of the box that tells whether the centre lies in a caster.
constexpr double kInsideProbe = 0.05;
// Beyond this many rays no fixture adds any.
constexpr std::size_t kRayListFull = 1018;
constexpr float kTexCoordScale = 0.03f;
constexpr float kColourScale = 255.0f;

// A vector shorter than kEpsilon is returned as is, avoiding division by near zero. A zero ray
// stays zero, and castRays skips it.
b2Vec2 normalisedWhenLong(b2Vec2 v)
{
    const float length = v.Length();
    if (length >= kEpsilon) {
        v *= 1.0f / length;
    }
    return v;
}

} // namespace

VqPObjectAssetLight::VqPObjectAssetLight(std::shared_ptr<VqModel> model)
    : VqPObjectAsset(model)
    , m_light(modelCast<VqModelObjectLight>(model))
{
    setTypeFlags(kVqTypeEffect);
    setCollisionType(kNoCollision);
    setLinearMovement(true);
    // The texture comes from the shared cache and is not retained by this object.
    m_lightTexture =
        CCTextureCache::sharedTextureCache()->addImage(VqModelController::sharedInstance()->dataPath() + "/fx/lightMap.png");
}

void VqPObjectAssetLight::createPhysicsBody(b2World* world, bool)
{
    // Only the world pointer is kept; the second argument is ignored.
    m_world = world;
}

void VqPObjectAssetLight::setState(int state)
{
    VqPObject::setState(state);
    if (state == kVqStateFinished) {
        // With the model reset, update, draw and boundingRect all return early from then on.
        m_light.reset();
    }
}

CCRect VqPObjectAssetLight::boundingRect()
{
    if (m_light == nullptr) {
        return CCRect();
    }
    // The radius is in metres; the box is 2·radius points wide around the position.
    const float half = m_light->radius() * kPointsPerMetre;
    const CCPoint p = positionInWorldLayer();
    return CCRect(p.x - half, p.y - half, 2 * half, 2 * half);
}

bool VqPObjectAssetLight::shadowsOn() const
{
    return m_light->castShadow() && !VqPSettingsController::sharedInstance()->isLowPerformance();
}

void VqPObjectAssetLight::update(float dt)
{
    if (m_light == nullptr) {
        return;
    }
    VqPObject::update(dt);
    // Clearing the count first means a hidden or worldless light keeps no fan, and draw needs at
    // least 2 points.
    m_pointCount = 0;
    if (m_world == nullptr || !isVisible()) {
        return;
    }
    // Entry 0 is the fan's centre. Every point is relative to the light.
    m_points[0] = CCPoint(0, 0);
    m_pointCount = 1;
    m_radius = m_light->radius();
    // A light without a size lights nothing (and every ray would be empty).
    if (m_radius == 0.0f || !std::isfinite(m_radius)) {
        return;
    }
    const CCPoint p = positionInWorldLayer();
    m_centre.Set(p.x * kMetresPerPoint, p.y * kMetresPerPoint);
    // The box is in metres. For example, centre (3,4) with radius 2 gives (1,2) to (5,6).
    m_queryBox.lowerBound = m_centre - b2Vec2(m_radius, m_radius);
    m_queryBox.upperBound = m_centre + b2Vec2(m_radius, m_radius);
    m_rayCount = 0;
    addCornerRays();
    // Without shadows, the four corner vectors make the fan: a square of side 2·radius.
    if (!shadowsOn()) {
        for (std::size_t i = 0; i < m_rayCount; ++i) {
            appendPoint(m_rays[i]);
        }
        return;
    }
    // With the centre inside a caster, only the centre point remains, so draw shows nothing.
    if (insideCaster()) {
        return;
    }
    VqLightFixturesQueryCallback inBox;
    m_world->QueryAABB(&inBox, m_queryBox);
    // Fixture rays follow the four corner rays. 80 fixtures of at most 8 vertices each (Box2D's
    // default) fit in kMaxRays.
    addFixtureRays(inBox.fixtures());
    castRays();
}

void VqPObjectAssetLight::addCornerRays()
{
    const b2Vec2& lower = m_queryBox.lowerBound;
    const b2Vec2& upper = m_queryBox.upperBound;
    // Corners go lower-left, upper-left, upper-right, lower-right. A zero offset means corners are
    // never grazed.
    for (const b2Vec2& corner : {lower, b2Vec2(lower.x, upper.y), upper, b2Vec2(upper.x, lower.y)}) {
        addRay(corner - m_centre, b2Vec2(0.0f, 0.0f));
    }
}

bool VqPObjectAssetLight::insideCaster() const
{
    b2AABB probe;
    // The probe box is 0.1 m wide. TestPoint then checks each candidate against the exact centre.
    probe.lowerBound.Set(static_cast<float>(m_centre.x - kInsideProbe), static_cast<float>(m_centre.y - kInsideProbe));
    probe.upperBound.Set(static_cast<float>(m_centre.x + kInsideProbe), static_cast<float>(m_centre.y + kInsideProbe));
    VqLightFixturesQueryCallback nearby;
    m_world->QueryAABB(&nearby, probe);
    return std::any_of(nearby.fixtures().begin(), nearby.fixtures().end(),
                       [&](const b2Fixture* fixture) { return fixture->TestPoint(m_centre); });
}

void VqPObjectAssetLight::addFixtureRays(const std::vector<b2Fixture*>& fixtures)
{
    if (m_rayCount > kRayListFull) {
        return;
    }
    for (const b2Fixture* fixture : fixtures) {
        // Other shape types, such as edges and chains, add no rays, but they still stop rays in
        // castRays.
        switch (fixture->GetType()) {
        case b2Shape::e_polygon:
            addPolygonRays(*fixture);
            break;
        case b2Shape::e_circle:
            addCircleRays(*fixture);
            break;
        default:
            break;
        }
    }
}

void VqPObjectAssetLight::addPolygonRays(const b2Fixture& fixture)
{
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture.GetShape());
    const b2Transform& transform = fixture.GetBody()->GetTransform();
    const int n = polygon->m_count;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 d = normalisedWhenLong(polygon->m_normals[i] - polygon->m_normals[(i + 1) % n]);
        const b2Vec2 offset = b2Mul(transform.q, kVertexOffset * d);
        // The target is the vertex in world space plus the nudge, relative to the centre. The
        // nudge is stored so castRays can pull the target back onto the vertex.
        addRay(b2Mul(transform, polygon->m_vertices[i]) + offset - m_centre, offset);
    }
}

void VqPObjectAssetLight::addCircleRays(const b2Fixture& fixture)
{
    const auto* circle = static_cast<const b2CircleShape*>(fixture.GetShape());
    // The circle's centre in world space.
    const b2Vec2 c = b2Mul(fixture.GetBody()->GetTransform(), circle->m_p);
    b2Vec2 first;
    b2Vec2 second;
    if (!circleTangentPoints(c, circle->m_radius, m_centre, first, second)) {
        return;
    }
    // e is 0.005 m along the line from the circle centre to the first tangent. Both targets are
    // nudged by ±e, and each nudge is kept as that ray's offset.
    const b2Vec2 e = kVertexOffset * normalisedWhenLong(first - c);
    addRay(first - m_centre + e, e);
    addRay(second - m_centre - e, -e);
}

bool VqPObjectAssetLight::circleTangentPoints(const b2Vec2& centre, float radius, const b2Vec2& light,
                                              b2Vec2& first, b2Vec2& second)
{
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        return false;
    }
    // Works in units of the radius with the circle at the origin. The light sits at (dx,dy), and q
    // is its squared distance; q below 1 means the light is inside.
    const float dx = (light.x - centre.x) / radius;
    const float dy = (light.y - centre.y) / radius;
    const float q = dx * dx + dy * dy;
    if (!(q >= 1.0f) || !std::isfinite(q)) {
        return false;
    }
    // For a light at (2,0): q=4 and s=√3, so x1=x2=0.5. The dy=0 branch gives y=±0.866, which puts
    // the tangents 60° either side.
    const float s = std::sqrt(q - 1.0f);
    const float x1 = (dx - s * dy) / q;
    const float x2 = (dx + s * dy) / q;
    float y1 = 0.0f;
    float y2 = 0.0f;
    if (dy == 0.0f) {
        y1 = std::sqrt(1.0f - x1 * x1);
        y2 = -y1;
    } else {
        // y follows from the tangent condition x·dx + y·dy = 1.
        y1 = (1.0f - x1 * dx) / dy;
        y2 = (1.0f - x2 * dx) / dy;
    }
    first.Set(centre.x + x1 * radius, centre.y + y1 * radius);
    second.Set(centre.x + x2 * radius, centre.y + y2 * radius);
    return true;
}

void VqPObjectAssetLight::addRay(const b2Vec2& target, const b2Vec2& offset)
{
    // Rays beyond kMaxRays (644) are dropped without notice.
    if (m_rayCount < kMaxRays) {
        m_rays[m_rayCount] = target;
        m_rayOffsets[m_rayCount] = offset;
        ++m_rayCount;
    }
}

void VqPObjectAssetLight::castRays()
{
    for (std::size_t i = 0; i < m_rayCount; ++i) {
        // Every ray is cast exactly the light's radius, whatever its target's distance. A corner
        // at r√2 is cast only to r.
        const b2Vec2 dir = m_radius * normalisedWhenLong(m_rays[i]);
        const b2Vec2 end = m_centre + dir;
        // Box2D refuses a ray of no length; a target on the centre (or not a number) has none.
        if (!((end - m_centre).LengthSquared() > 0.0f) || !end.IsValid()) {
            continue;
        }
        VqLightFixturesRaycastCallback ray;
        m_world->RayCast(&ray, m_centre, end);
        if (!ray.hit()) {
            // When nothing is hit, both the target and the nudged point at full radius are added.
            // For a vertex 1 m away in a 3 m light, that is the vertex and a point about 3 m out
            // along its direction.
            appendPoint(m_rays[i]);
            appendPoint(m_rayOffsets[i] + dir);
            continue;
        }
        const b2Vec2 v = ray.point() - m_centre;
        // kMetresPerPoint is slack, so a hit only just past the target does not count as grazing.
        if (v.Length() > m_rays[i].Length() + kMetresPerPoint) {
            // The ray grazed past its corner and went on: the shadow's straight edge.
            appendPoint(m_rays[i] - m_rayOffsets[i]);
        }
        appendPoint(v);
    }
}

void VqPObjectAssetLight::appendPoint(const b2Vec2& metres)
{
    // The last slot is kept for the vertex that closes the fan.
    if (m_pointCount < kFanCapacity - 1) {
        m_points[m_pointCount++] = CCPoint(metres.x * kPointsPerMetre, metres.y * kPointsPerMetre);
    }
}

void VqPObjectAssetLight::prepareFan()
{
    // Points from index 1 are sorted by descending atan2 angle, so the fan runs clockwise around
    // the centre.
    std::sort(m_points.begin() + 1, m_points.begin() + static_cast<std::ptrdiff_t>(m_pointCount),
              [](const CCPoint& a, const CCPoint& b) { return std::atan2(a.y, a.x) > std::atan2(b.y, b.x); });
    // The closing vertex repeats the first rim point. appendPoint keeps the count at most
    // kFanCapacity−1, so this index is in range.
    m_points[m_pointCount] = m_points[1];
    m_texCoords[0] = CCPoint(0.5f, 0.5f);
    // The centre maps to texture (0.5,0.5). A point d points away maps to 0.5 + d·0.03/radius.
    const double scale = static_cast<double>(kTexCoordScale) / static_cast<double>(m_radius);
    for (std::size_t i = 1; i <= m_pointCount; ++i) {
        m_texCoords[i] = CCPoint(static_cast<float>(m_points[i].x * scale + 0.5),
                                 static_cast<float>(m_points[i].y * scale + 0.5));
    }
}

void VqPObjectAssetLight::draw()
{
    if (m_light == nullptr || m_pointCount < 2 || m_lightTexture == nullptr || !ccGLHasContext()) {
        return;
    }
    if (m_shaderProgram == nullptr) {
        // The shader and its colour uniform are looked up once, on the first draw that has a GL
        // context.
        m_shaderProgram = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture_uColor);
        m_colorUniform = m_shaderProgram->getUniformLocationForName("u_color");
    }
    prepareFan();
    kmGLPushMatrix();
    if (getParent() != nullptr) {
        // Drawn at the light's place, neither turned nor scaled with the node.
        const CCAffineTransform own = nodeToParentTransform();
        // Multiplying by the inverse of the node's own transform cancels its rotation and scale.
        // Translating by its position then puts the origin back at the light.
        const Matrix4 undo = affineToMatrix(CCAffineTransformInvert(own));
        kmGLMultMatrix(&undo);
        kmGLTranslatef(own.tx, own.ty, 0.0f);
    }
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    m_shaderProgram->use();
    m_shaderProgram->setUniformsForBuiltins();
    ccGLBindTexture2D(m_lightTexture->getName());
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, m_points.data());
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, m_texCoords.data());
    const ccColor4F& colour = m_light->color();
    // The colour is premultiplied. Channels go from 0–255 to 0–1 and are multiplied by alpha. For
    // example, (255,128,0,255) at opacity 0.5 gives (0.5, about 0.25, 0, 0.5).
    const float a = colour.a / kColourScale * opacityFactor();
    m_shaderProgram->setUniformLocationWith4f(m_colorUniform, a * colour.r / kColourScale, a * colour.g / kColourScale,
                                              a * colour.b / kColourScale, a);
    // The count plus one includes the closing vertex.
    glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(m_pointCount + 1));
    CCDirector::sharedDirector()->addDraws(1);
    kmGLPopMatrix();
}
