// Placed models, a scene asset object open to its tests, and readings of its body, for
// the asset object's tests.
#pragma once

#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/media/VqModelPolygon.h"
#include "model/VqMakeModel.h"
#include "objects/base/VqPObjectAsset.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <memory>

namespace asset_test {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kPointsPerMetre = 20.0f;

inline std::shared_ptr<VqModelPolygon> boxShape(float side)
{
    auto shape = makeModel<VqModelPolygon>();
    shape->setBox(CCSize(side, side), CCPoint(side / 2, side / 2), true);
    return shape;
}

// A placement of an obstacle whose collision shape is a box of `side` points; none
// for 0.
inline std::shared_ptr<VqModelObjectAsset> placedModel(float side = 40.0f, const CCPoint& position = CCPoint())
{
    auto asset = makeModel<VqModelAssetObstacle>();
    if (side > 0.0f) {
        asset->setBoxCollisionShape(CCSize(side, side), CCPoint(side / 2, side / 2));
    }
    auto model = makeModel<VqModelObjectAsset>();
    model->setAsset(asset);
    model->setPosition(position);
    return model;
}

// An asset object whose protected settings and hooks the tests set.
class TestAsset : public VqPObjectAsset {
public:
    static TestAsset* create(std::shared_ptr<VqModel> model = placedModel())
    {
        auto* made = new TestAsset(std::move(model));
        made->autorelease();
        return made;
    }

    using VqPObjectAsset::setCollisionType;
    using VqPObjectAsset::setDestroyType;
    using VqPObjectAsset::setLinearMovement;
    using VqPObjectAsset::setSleepMode;

    float wakeUpDistance() override { return wakeUp; }
    float sleepDistance() override { return sleep; }

    float wakeUp = 1000.0f;
    float sleep = 0.0f;

private:
    explicit TestAsset(std::shared_ptr<VqModel> model) : VqPObjectAsset(std::move(model)) {}
};

inline int fixtureCount(const b2Body& body)
{
    int count = 0;
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        ++count;
    }
    return count;
}

// The width in points of the first fixture's shape, unrotated; 0 without one.
inline float firstFixtureWidth(const b2Body& body)
{
    const b2Fixture* fixture = body.GetFixtureList();
    if (fixture == nullptr) {
        return 0.0f;
    }
    b2AABB box;
    b2Transform identity;
    identity.SetIdentity();
    fixture->GetShape()->ComputeAABB(&box, identity, 0);
    return (box.upperBound.x - box.lowerBound.x - 2 * fixture->GetShape()->m_radius) * kPointsPerMetre;
}

} // namespace asset_test
