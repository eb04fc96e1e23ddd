/*
 * Keeps a ribbon of points in the holding layer's coordinates behind a moving object and draws it
 * as one textured strip. Each update fills a long gap between the previous head and the next point
 * with evenly spaced points, moves every point but the head sideways and by its noise wave, then
 * sets the head to the object's current place. buildStrip turns the points into vertex pairs for
 * vqDrawTexturedStrip.
 */
#include "objects/effects/VqPObjectAssetTrail.h"

#include "catalogue/fieldobjects/VqModelObjectTrail.h"
#include "objects/effects/VqTexturedStrip.h"
#include "screens/VqFieldGeometry.h"
#include "services/VqRandom.h"

#include "base/CCGeometry.h"
#include "base/MatrixStack.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSegments = 40.0f;
// One jump adds at most this many segments (less one) to the ribbon.
constexpr float kMaxInsertedSegments = 32.0f;
constexpr float kPhaseRange = 100.0f;
constexpr float kHalfPi = 1.5707963f;
constexpr float kDriftPerFrame = 0.0166f;
constexpr float kWaveScale = 50.0f;
constexpr float kLastSlot = 39.0f;
constexpr float kTailShift = 0.025f;

} // namespace

VqPObjectAssetTrail::VqPObjectAssetTrail(std::shared_ptr<VqModel> model)
    : VqPObjectAsset(model)
    , m_trail(modelCast<VqModelObjectTrail>(model))
    , m_phase(vqRandomUnit() * kPhaseRange)
{
    setCollisionType(kNoCollision);
    setLinearMovement(true);
    setTypeFlags(kVqTypeEffect);
    if (m_trail != nullptr) {
        m_texture = vqEffectTexture(m_trail->texture(), "/fx/trailMap.png");
    }
}

void VqPObjectAssetTrail::createPhysicsBody(b2World*, bool)
{
    m_points.fill(positionInWorldLayer());
}

CCRect VqPObjectAssetTrail::boundingRect()
{
    return vqEffectBounds(positionInWorldLayer());
}

void VqPObjectAssetTrail::update(float dt)
{
    VqPObject::update(dt);
    if (m_trail != nullptr && worldLayer() != nullptr) {
        stepTrail(dt);
    }
}

float VqPObjectAssetTrail::segmentLength() const
{
    const float seg = m_trail->length() / kSegments;
    // Example: a length of 200 gives segments of 5. A length of 0, a negative length or a division
    // that is not finite gives 0, which turns off insertion and the head fraction in buildStrip.
    return seg > 0.0f && std::isfinite(seg) ? seg : 0.0f;
}

void VqPObjectAssetTrail::stepTrail(float dt)
{
    m_time += dt * 0.5f;
    if (m_count == 0) {
        m_points[1] = m_points[0];
        m_count = 2;
    }
    const CCPoint head = m_points[0];
    const CCPoint tail = m_points[1];
    const float d = head.getDistance(tail);
    const float seg = segmentLength();
    // A ribbon without a length gathers no points.
    if (seg > 0.0f && d > seg) {
        // Example: segment 5 and a gap of 17 give n = 3, so points a third and two thirds of the
        // way from tail to head are inserted. A gap of 1000 is capped at 32, which inserts 31
        // points.
        const int n = static_cast<int>(std::min(d / seg, kMaxInsertedSegments));
        for (int i = 1; i < n; ++i) {
            insertPoint(tail.lerp(head, static_cast<float>(i) / static_cast<float>(n)));
        }
    }
    drift();
    CCNode* parent = getParent();
    const CCPoint world = parent != nullptr ? parent->convertToWorldSpace(getPosition()) : getPosition();
    m_points[0] = world - worldLayer()->getPosition();
    if (followsNode()) {
        if (auto* holder = dynamic_cast<VqPObject*>(parent)) {
            setState(holder->state());
        }
    }
}

void VqPObjectAssetTrail::insertPoint(const CCPoint& point)
{
    m_points[0] = point;
    ++m_count;
    // Shifting from the back copies slot k-1 into slot k. This moves the point just written at
    // slot 0 into slot 1 along with its wave. Slot 0 keeps a copy until the head is set.
    for (int k = m_count - 1; k >= 1; --k) {
        m_points[static_cast<std::size_t>(k)] = m_points[static_cast<std::size_t>(k - 1)];
        m_waves[static_cast<std::size_t>(k)] = m_waves[static_cast<std::size_t>(k - 1)];
    }
    m_waves[0] = static_cast<float>(noise1((m_phase + m_time) * m_trail->waveLength() / kWaveScale)) *
                 m_trail->waveHeight() / kWaveScale;
    m_count = std::min(m_count, kMaxPoints - 1);
}

void VqPObjectAssetTrail::drift()
{
    const float theta = getRotation() * kRadiansPerDegree;
    // With rotation 0, across is (1, 0) and wobble is (0, 1). Every trailing point then moves
    // right by speed times 0.0166 on each update, whatever dt is, and up or down by its own wave.
    const CCPoint across(std::sin(theta + kHalfPi), std::cos(theta + kHalfPi));
    const CCPoint wobble(std::sin(theta), std::cos(theta));
    const CCPoint sideways = across * (m_trail->speed() * kDriftPerFrame);
    for (int i = 1; i < m_count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        m_points[slot] = m_points[slot] + wobble * m_waves[slot] + sideways;
    }
}

int VqPObjectAssetTrail::buildStrip(CCPoint* vertices, CCPoint* texCoords) const
{
    if (m_trail == nullptr || m_count < 2) {
        return 0;
    }
    const float seg = segmentLength();
    // f is the share of a segment the head must still travel before the next insertion. Example:
    // segment 5 and a head 2 from slot 1 give 0.6, which shifts every t back by 0.015.
    const float f = seg > 0.0f ? (seg - m_points[0].getDistance(m_points[1])) / seg : 0.0f;
    int written = 0;
    for (int i = 0; i + 1 < m_count; ++i) {
        const CCPoint& here = m_points[static_cast<std::size_t>(i)];
        const CCPoint& next = m_points[static_cast<std::size_t>(i + 1)];
        const CCPoint along = here - next;
        const CCPoint normal = CCPoint(-along.y, along.x).normalize();
        // t runs from 0 at the head to 1 at slot 39. It sets both the texture coordinate along the
        // strip and the blend from start width to end width.
        const float t = static_cast<float>(i) / kLastSlot - f * kTailShift;
        const float width = m_trail->startWidth() * (1.0f - t) + m_trail->endWidth() * t;
        vertices[written] = here + normal * width;
        texCoords[written++] = CCPoint(t, 0.0f);
        vertices[written] = here - normal * width;
        texCoords[written++] = CCPoint(t, 1.0f);
    }
    return written;
}

void VqPObjectAssetTrail::draw()
{
    if (m_trail == nullptr || isGone() || m_texture == nullptr) {
        return;
    }
    CCPoint vertices[kMaxVertices];
    CCPoint texCoords[kMaxVertices];
    const int count = buildStrip(vertices, texCoords);
    if (count == 0) {
        return;
    }
    kmGLPushMatrix();
    // The vertices are in layer coordinates. Translating by the object's own place in the layer
    // lines them up with the node's drawing space, after turning by the model's rotation at time
    // 0.
    kmGLRotatef(m_trail->rotation(0.0f, 0), 0.0f, 0.0f, 1.0f);
    const CCPoint layer = positionInWorldLayer();
    kmGLTranslatef(-layer.x, -layer.y, 0.0f);
    vqDrawTexturedStrip(vertices, texCoords, count, m_trail->opacity(0.0f, 0) * opacityFactor(), m_texture);
    kmGLPopMatrix();
}
