// Frame times of the game field while the demo game (tools/demo, packed here by
// tools/vqpack) plays a scripted run on the real start-up road, drawing under Xvfb:
// "Play" on the start menu, then right held and a jump every 45 frames. Against a floor
// measured in the same run and window right after: the field's bodies stepped bare in a
// b2World of their own plus drawing the same node tree with the field's update (the
// player's per-object work) unscheduled. Reports median, 99th percentile and worst frame
// of both, and what the slow frames did: frames whose world layer gained objects (a
// section's creation batch) or that wrote the store. Fixed frame time: the loop is not
// paced. Skips without a DISPLAY; VQ_BENCH_TINY=1 plays a few frames.
#include "BenchRun.h"
#include "DemoGame.h"

#include "desktop/StartupRoad.h"
#include "desktop/GameLocation.h"
#include "desktop/VqInputListener.h"
#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqPScreenScene.h"

#include "catalogue/buttons/VqModelObjectButton.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vqbench::Clock;
using vqbench::kStep;
using vqbench::tiny;

constexpr unsigned kJumpEvery = 45;
constexpr unsigned kJumpHeld = 6;

VqPObjectButton* findButtonNamed(CCNode* node, const std::string& name)
{
    if (auto* button = dynamic_cast<VqPObjectButton*>(node); button != nullptr && button->model()
                                                             && button->model()->name() == name) {
        return button;
    }
    CCArray* children = node->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        if (VqPObjectButton* found = findButtonNamed(static_cast<CCNode*>(children->objectAtIndex(i)), name)) {
            return found;
        }
    }
    return nullptr;
}

VqPScreenScene* runningField()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene != nullptr ? dynamic_cast<VqPScreenScene*>(scene->getChildByTag(0)) : nullptr;
}

// The field's bodies and fixtures again, in a world of their own.
std::unique_ptr<b2World> bareCopy(const b2World& source)
{
    auto world = std::make_unique<b2World>(source.GetGravity());
    for (const b2Body* body = source.GetBodyList(); body != nullptr; body = body->GetNext()) {
        b2BodyDef definition;
        definition.type = body->GetType();
        definition.position = body->GetPosition();
        definition.angle = body->GetAngle();
        definition.linearVelocity = body->GetLinearVelocity();
        definition.enabled = body->IsEnabled();
        definition.fixedRotation = body->IsFixedRotation();
        b2Body* copy = world->CreateBody(&definition);
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            b2FixtureDef shape;
            shape.shape = fixture->GetShape();
            shape.density = fixture->GetDensity();
            shape.friction = fixture->GetFriction();
            shape.isSensor = fixture->IsSensor();
            copy->CreateFixture(&shape);
        }
    }
    return world;
}

struct FrameStats {
    double median = 0.0, p99 = 0.0, worst = 0.0;
};

FrameStats statsOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) {
        return {};
    }
    const auto at = [&ms](double share) { return ms[static_cast<std::size_t>(share * static_cast<double>(ms.size() - 1))]; };
    return {at(0.5), at(0.99), ms.back()};
}

// The scripted run, driven from the road's frame hook: menu, field, then floor.
class ScriptedRun {
public:
    explicit ScriptedRun(unsigned frames) : m_frames(frames) {}

    void onFrame(const VqStartupFrame& frame)
    {
        const Clock::time_point now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - m_last).count();
        m_last = now;
        if (m_field == nullptr) {
            startField(frame.number);
        } else if (m_fieldMs.size() < m_frames) {
            fieldFrame(frame, ms);
        } else if (m_floorMs.size() < m_frames) {
            floorFrame(ms);
        } else {
            CCEGLView::postMessage(kCCMessageClose);
        }
    }

    const std::vector<double>& fieldMs() const { return m_fieldMs; }
    const std::vector<double>& floorMs() const { return m_floorMs; }
    const std::vector<bool>& creating() const { return m_creating; }
    bool reachedField() const { return m_field != nullptr; }

private:
    void startField(unsigned number)
    {
        if ((m_field = runningField()) != nullptr) {
            m_children = m_field->worldLayer()->getChildrenCount();
            return;
        }
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        if (!m_playPressed && scene != nullptr) {
            if (VqPObjectButton* play = findButtonNamed(scene, "Play")) {
                play->activate();
                m_playPressed = true;
            }
        }
        if (number > 20'000) {
            CCEGLView::postMessage(kCCMessageClose);
        }
    }

    // The time measured in this hook is the previous frame's; the first field frame's
    // measure belongs to the menu.
    void fieldFrame(const VqStartupFrame& frame, double ms)
    {
        if (m_fieldFrame > 0) {
            m_fieldMs.push_back(ms);
            const unsigned children = m_field->worldLayer()->getChildrenCount();
            m_creating.push_back(children > m_children);
            m_children = children;
        }
        ++m_fieldFrame;
        if (m_fieldFrame == 1) {
            frame.input.keyPressed(OIS::KC_RIGHT, 0);
        }
        if (m_fieldFrame % kJumpEvery == 0) {
            frame.input.keyPressed(OIS::KC_J, 0);
        } else if (m_fieldFrame % kJumpEvery == kJumpHeld) {
            frame.input.keyReleased(OIS::KC_J, 0);
        }
        if (m_fieldMs.size() == m_frames) {
            frame.input.keyReleased(OIS::KC_RIGHT, 0);
            m_field = runningField();
        }
    }

    void floorFrame(double ms)
    {
        if (m_bare == nullptr) {
            if (m_field == nullptr) {
                m_field = runningField();
            }
            if (m_field == nullptr) {
                CCEGLView::postMessage(kCCMessageClose);
                return;
            }
            m_bare = bareCopy(*m_field->physicsWorld());
            m_field->unscheduleUpdate();
        } else {
            m_floorMs.push_back(ms + m_bareStepMs);
        }
        const Clock::time_point start = Clock::now();
        m_bare->Step(kStep, 8, 3);
        m_bareStepMs = vqbench::millisecondsSince(start);
        m_last = Clock::now();
    }

    unsigned m_frames;
    Clock::time_point m_last = Clock::now();
    VqPScreenScene* m_field = nullptr;
    bool m_playPressed = false;
    unsigned m_fieldFrame = 0;
    unsigned m_children = 0;
    std::vector<double> m_fieldMs, m_floorMs;
    std::vector<bool> m_creating;
    std::unique_ptr<b2World> m_bare;
    double m_bareStepMs = 0.0;
};

void BM_DemoRunFrame(benchmark::State& state)
{
    const fs::path dir = fs::temp_directory_path() / ("vq-bench-demo-run-" + std::to_string(getpid()));
    const fs::path game = vqbench::packDemoGame(state, dir);
    if (game.empty()) {
        return;
    }
    const fs::path before = fs::current_path();
    fs::current_path(game);
    ScriptedRun run(tiny() ? 20 : 1200);
    for (auto _ : state) {
        VqStartupDriver driver;
        driver.fixedDeltaTime = kStep;
        driver.onFrame = [&run](const VqStartupFrame& frame) { run.onFrame(frame); };
        runStartupRoad(VqGameLocation{game.string(), true}, driver);
    }
    fs::current_path(before);
    fs::remove_all(dir);
    if (!run.reachedField() || run.floorMs().empty()) {
        state.SkipWithError("the run did not reach the field");
        return;
    }
    std::vector<double> creatingMs, otherMs;
    for (std::size_t i = 0; i < run.fieldMs().size(); ++i) {
        (run.creating()[i] ? creatingMs : otherMs).push_back(run.fieldMs()[i]);
    }
    const FrameStats field = statsOf(run.fieldMs());
    const FrameStats floor = statsOf(run.floorMs());
    state.counters["field_median_ms"] = field.median;
    state.counters["field_p99_ms"] = field.p99;
    state.counters["field_worst_ms"] = field.worst;
    state.counters["floor_median_ms"] = floor.median;
    state.counters["floor_p99_ms"] = floor.p99;
    state.counters["floor_worst_ms"] = floor.worst;
    state.counters["median_over_floor"] = field.median / floor.median;
    state.counters["p99_over_floor"] = field.p99 / floor.p99;
    state.counters["creating_frames"] = static_cast<double>(creatingMs.size());
    state.counters["creating_median_ms"] = statsOf(creatingMs).median;
    state.counters["creating_worst_ms"] = statsOf(creatingMs).worst;
    state.counters["other_worst_ms"] = statsOf(otherMs).worst;
}

BENCHMARK(BM_DemoRunFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
