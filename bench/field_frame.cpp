// Frame time of the game field as its camera scrolls through a generated world whose
// level sections keep about 300 live objects around the view, against a floor measured
// in the same run: the same bodies in a bare b2World stepped once (6, 6) plus drawing the
// same node tree with the field's update unscheduled. Each object gets a sprite child
// and a dynamic body at gravity 0, since plain asset objects have no look and a static
// body. Also: the field's update alone against the bare step, frames that create objects
// apart from the rest, and the per-object cost of the object pass and the deletion test.
// Under Xvfb (llvmpipe) drawing dominates. Skips without a DISPLAY; VQ_BENCH_TINY=1
// shrinks the world and the run for CI.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "BoxField.h"

#include "objects/base/VqPObject.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPScreenScene.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <memory>
#include <vector>

namespace {

using vqbench::Clock;
using vqbench::kBoxSide;
using vqbench::kStep;
using vqbench::millisecondsSince;
using vqbench::tiny;

constexpr float kSpeed = 8.0f; // points a frame
constexpr float kPhysicsScale = 0.05f;
constexpr const char* kWorld = "BenchWorld";

// The field of a generated world on the director, with a character that keeps pace with
// the camera.
class FieldRig {
public:
    bool start(benchmark::State& state)
    {
        if (!m_window.open(state, "vq-bench-field")) {
            return false;
        }
        vqbench::writeBoxImage(m_window.media());
        vqbench::registerBoxWorld(kWorld, tiny() ? 10 : 150);
        m_running = vqbench::runBoxField(kWorld, kSpeed);
        if (m_running.field == nullptr) {
            state.SkipWithError("the field was not built");
            return false;
        }
        return true;
    }

    // One frame of the running field; true when it made objects.
    bool frame()
    {
        const unsigned before = liveObjects();
        VqPObjectAssetCharacter* character = m_running.character;
        character->setPosition(character->getPosition() + CCPoint(kSpeed, 0.0f));
        CCDirector::sharedDirector()->mainLoop();
        const bool created = liveObjects() > before;
        dressNewObjects();
        return created;
    }

    void dressNewObjects() const { vqbench::dressNewBoxes(m_running); }

    // The field's dynamic bodies again, in a world of their own.
    std::unique_ptr<b2World> bareWorld() const
    {
        auto world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        b2PolygonShape box;
        box.SetAsBox(kBoxSide / 2.0f * kPhysicsScale, kBoxSide / 2.0f * kPhysicsScale);
        for (b2Body* body = m_running.field->physicsWorld()->GetBodyList(); body != nullptr; body = body->GetNext()) {
            b2BodyDef definition;
            definition.type = body->GetType();
            definition.position = body->GetPosition();
            definition.enabled = body->IsEnabled();
            world->CreateBody(&definition)->CreateFixture(&box, 1.0f);
        }
        return world;
    }

    unsigned liveObjects() const { return m_running.field->worldLayer()->getChildrenCount(); }
    VqPScreenScene& field() const { return *m_running.field; }
    void finish() { m_window.close(); }

private:
    vqbench::BenchWindow m_window;
    vqbench::RunningField m_running;
};

void BM_FieldFrame(benchmark::State& state)
{
    FieldRig rig;
    if (!rig.start(state)) {
        return;
    }
    const int warmUp = tiny() ? 5 : 300;
    const int frames = tiny() ? 5 : 600;
    for (int i = 0; i < warmUp; ++i) {
        rig.frame();
    }
    double fieldTotal = 0.0, creatingTotal = 0.0, otherTotal = 0.0;
    int creatingFrames = 0;
    unsigned liveTotal = 0;
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            const Clock::time_point start = Clock::now();
            const bool created = rig.frame();
            const double ms = millisecondsSince(start);
            fieldTotal += ms;
            (created ? creatingTotal : otherTotal) += ms;
            creatingFrames += created ? 1 : 0;
            liveTotal += rig.liveObjects();
        }
    }
    VqPScreenScene& field = rig.field();

    // The update alone, and the object pass and deletion test per object.
    double updateTotal = 0.0;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        field.update(kStep);
        updateTotal += millisecondsSince(start);
        rig.dressNewObjects();
    }
    std::vector<VqPObject*> objects;
    CCArray* children = field.worldLayer()->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        if (auto* object = dynamic_cast<VqPObject*>(children->objectAtIndex(i))) {
            objects.push_back(object);
        }
    }
    Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        for (VqPObject* object : objects) {
            object->update(kStep);
        }
    }
    const double passNs = millisecondsSince(start) * 1e6 / (static_cast<double>(frames) * objects.size());
    start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        for (VqPObject* object : objects) {
            field.deletionTest(object);
        }
    }
    const double deletionNs = millisecondsSince(start) * 1e6 / (static_cast<double>(frames) * objects.size());

    // The floor: the same bodies stepped bare, and the same tree drawn without the update.
    std::unique_ptr<b2World> bare = rig.bareWorld();
    field.unscheduleUpdate();
    double floorTotal = 0.0, bareTotal = 0.0;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point frameStart = Clock::now();
        bare->Step(kStep, 6, 6);
        bareTotal += millisecondsSince(frameStart);
        CCDirector::sharedDirector()->mainLoop();
        floorTotal += millisecondsSince(frameStart);
    }

    const double fieldMs = fieldTotal / frames;
    const double floorMs = floorTotal / frames;
    state.counters["live_objects"] = static_cast<double>(liveTotal) / frames;
    state.counters["field_frame_ms"] = fieldMs;
    state.counters["floor_frame_ms"] = floorMs;
    state.counters["field_over_floor"] = fieldMs / floorMs;
    state.counters["update_ms"] = updateTotal / frames;
    state.counters["bare_step_ms"] = bareTotal / frames;
    state.counters["update_over_step"] = (updateTotal / frames) / (bareTotal / frames);
    state.counters["creating_frames"] = creatingFrames;
    state.counters["creating_frame_ms"] = creatingFrames > 0 ? creatingTotal / creatingFrames : 0.0;
    state.counters["other_frame_ms"] = otherTotal / (frames - creatingFrames);
    state.counters["object_pass_ns_per_object"] = passNs;
    state.counters["deletion_test_ns_per_object"] = deletionNs;
    rig.finish();
}

BENCHMARK(BM_FieldFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
