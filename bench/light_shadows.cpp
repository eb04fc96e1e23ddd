// One light among 80 shadow-casting octagons, the most its box takes: the light's
// update per frame (fan size as a counter), beside a floor measured on the same world,
// the two box queries and the same number of plain ray casts alone. The ratio of the
// two is the light's own overhead. VQ_BENCH_TINY=1 runs the same scene briefly.
#include "catalogue/fieldobjects/VqModelObjectLight.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObject.h"
#include "objects/base/VqPhysicsUserData.h"
#include "objects/effects/VqPObjectAssetLight.h"


#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Used as the light's radius on its model, as the half side of the floor's query box and as the
// length of each floor ray.
constexpr float kRadius = 5.0f;
// A 9 x 9 grid gives 81 cells; leaving out the centre leaves the 80 octagons.
constexpr int kGrid = 9;
constexpr float kSpacing = 1.1f;
constexpr int kOctagonRays = 8;

// Every fixture in the scene names the one shared Caster as its owner, and its castsShadow always
// answers true.
class Caster : public VqPObject {
public:
    Caster() : VqPObject(nullptr) {}
    bool castsShadow() override { return true; }
};

// 80 octagons on a 9 x 9 grid around the origin, the centre left free for the light.
struct Scene {
    Scene()
    {
        b2Vec2 corners[kOctagonRays];
        for (int i = 0; i < kOctagonRays; ++i) {
            // 0.785398 is a quarter of pi, so the eight corners sit 45 degrees apart on a circle
            // of radius 0.2.
            const float angle = static_cast<float>(i) * 0.785398f;
            corners[i].Set(0.2f * std::cos(angle), 0.2f * std::sin(angle));
        }
        b2PolygonShape octagon;
        octagon.Set(corners, kOctagonRays);
        for (int x = 0; x < kGrid; ++x) {
            for (int y = 0; y < kGrid; ++y) {
                // With kGrid 9 the centre is cell (4, 4), which puts no body at the origin.
                if (x == kGrid / 2 && y == kGrid / 2) {
                    continue;
                }
                b2BodyDef def;
                // kGrid / 2 is the integer 4, so x = 0 gives (0 - 4) * 1.1 = -4.4 and x = 8 gives
                // 4.4, all inside the radius 5 box.
                def.position.Set((static_cast<float>(x) - kGrid / 2) * kSpacing,
                                 (static_cast<float>(y) - kGrid / 2) * kSpacing);
                b2FixtureDef fixture;
                fixture.shape = &octagon;
                setPhysicsOwner(fixture.userData, &caster);
                world.CreateBody(&def)->CreateFixture(&fixture);
            }
        }
    }

    b2World world{b2Vec2(0.0f, 0.0f)};
    Caster caster;
};

class Collect : public b2QueryCallback {
public:
    // Returning true lets the query go on, so every fixture whose box overlaps is collected.
    bool ReportFixture(b2Fixture* fixture) override
    {
        found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;
};

class Clip : public b2RayCastCallback {
public:
    // Returning the fraction clips the ray at each hit, so the cast ends at the nearest fixture.
    float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override { return fraction; }
};

void lightUpdate(benchmark::State& state)
{
    Scene scene;
    auto model = VqModelController::createModel<VqModelObjectLight>();
    model->attributeOfClass<VqAttributeFloat>("Radius")->setValue(kRadius);
    model->attributeOfClass<VqAttributeBool>("Cast Shadow")->setValue(true);
    auto* light = dynamic_cast<VqPObjectAssetLight*>(VqPObjectAsset::create(model));
    // Retained so the light lives through the loop; it is released after the last counter is read.
    light->retain();
    // Its body goes into the scene's world, so the light's update sees the octagons.
    light->createPhysicsBody(&scene.world, true);
    for (auto _ : state) {
        light->update(1.0f / 60.0f);
        benchmark::DoNotOptimize(light->pointCount());
    }
    state.counters["fan"] = static_cast<double>(light->pointCount());
    light->release();
}

void raycastFloor(benchmark::State& state)
{
    Scene scene;
    // Four rays plus one per octagon corner: 4 + 80 * 8 = 644.
    const int rays = 4 + 80 * kOctagonRays;
    for (auto _ : state) {
        Collect near;
        b2AABB probe;
        probe.lowerBound.Set(-0.05f, -0.05f);
        probe.upperBound.Set(0.05f, 0.05f);
        scene.world.QueryAABB(&near, probe);
        Collect inBox;
        b2AABB box;
        box.lowerBound.Set(-kRadius, -kRadius);
        box.upperBound.Set(kRadius, kRadius);
        scene.world.QueryAABB(&inBox, box);
        for (int i = 0; i < rays; ++i) {
            // The angles are spread evenly over one full turn.
            const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(rays);
            Clip clip;
            scene.world.RayCast(&clip, b2Vec2(0, 0), b2Vec2(kRadius * std::cos(angle), kRadius * std::sin(angle)));
        }
        benchmark::DoNotOptimize(inBox.found.size());
    }
}

} // namespace

BENCHMARK(lightUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(raycastFloor)->Unit(benchmark::kMicrosecond);
