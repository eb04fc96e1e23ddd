// VqPObjectAssetTrail: a ribbon of up to 40 points left behind a moving object in its
// holding layer's coordinates. Each point drifts sideways and wobbles with noise, and
// the ribbon narrows or widens from its head to its tail.
#pragma once

#include "objects/base/VqPObjectAsset.h"

#include <array>

class CCTexture2D;
class VqModelObjectTrail;

class VqPObjectAssetTrail : public VqPObjectAsset {
public:
    static constexpr int kMaxPoints = 40;
    static constexpr int kMaxVertices = 2 * kMaxPoints;

    explicit VqPObjectAssetTrail(std::shared_ptr<VqModel> model);

    void update(float dt) override;
    void draw() override;
    CCRect boundingRect() override;
    // No body: the ribbon starts gathered at the object's place.
    void createPhysicsBody(b2World* world, bool onlyWhenNeeded) override;

    // Fills the strip's vertices and texture coordinates; answers how many (0 while the
    // ribbon has fewer than two points).
    int buildStrip(CCPoint* vertices, CCPoint* texCoords) const;
    int count() const { return m_count; }
    const CCPoint& pointAt(int i) const { return m_points[static_cast<std::size_t>(i)]; }

private:
    void stepTrail(float dt);
    void insertPoint(const CCPoint& point);
    void drift();
    float segmentLength() const;

    std::shared_ptr<VqModelObjectTrail> m_trail;
    std::array<CCPoint, kMaxPoints> m_points{};
    std::array<float, kMaxPoints> m_waves{};
    int m_count = 0;
    float m_time = 0.0f;
    float m_phase = 0.0f;
    CCTexture2D* m_texture = nullptr;
};
