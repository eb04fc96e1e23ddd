// Frame time of the game field as its camera scrolls through a generated world whose
// level sections keep about 300 live objects around the view, against a floor measured
// in the same run: the same bodies in a bare b2World stepped once (6, 6) plus drawing the
// same node tree with the field's update unscheduled. Each object gets a sprite child
// and a dynamic body at gravity 0, since plain asset objects have no look and a static
// body. Also: the field's update alone against the bare step, frames that create objects
// apart from the rest, and the per-object cost of the object pass and the deletion test.
// Under Xvfb (llvmpipe) drawing dominates. Skips without a DISPLAY; VQ_BENCH_TINY=1
// shrinks the world and the run for CI.
#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/nodes/VqNodeScene.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"

#include "base/CCArray.h"
#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCFileUtils.h"
#include "sprites/CCSprite.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 1136;
constexpr int kFrameHeight = 640;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kSectionWidth = 1136.0f;
constexpr float kSpeed = 8.0f; // points a frame
constexpr float kBoxSide = 24.0f;
constexpr float kPhysicsScale = 0.05f;

using Clock = std::chrono::steady_clock;

bool tiny()
{
    const char* value = std::getenv("VQ_BENCH_TINY");
    return value != nullptr && std::string(value) == "1";
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A section of `count` boxes on a grid over its width, none touching another.
std::shared_ptr<VqModelLevelSection> boxSection(const std::string& name, int count, bool first)
{
    auto section = makeModel<VqModelLevelSection>();
    section->attributeOfClass<VqAttributeString>("Name")->setValue(name, true);
    section->attributeOfClass<VqAttributeFloat>("Width")->setValue(kSectionWidth);
    section->attributeOfClass<VqAttributeFloat>("End Distance")->setValue(-1.0f);
    section->attributeOfClass<VqAttributeBool>("Init Section")->setValue(first);
    auto asset = makeModel<VqModelAssetObstacle>();
    asset->setBoxCollisionShape(CCSize(kBoxSide, kBoxSide), CCPoint(kBoxSide / 2.0f, kBoxSide / 2.0f));
    const int columns = 30;
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        auto model = makeModel<VqModelObjectAsset>();
        model->setAsset(asset);
        const float x = (static_cast<float>(i % columns) + 0.5f) * kSectionWidth / columns;
        const float y = 60.0f + (static_cast<float>(i / columns) + 0.5f) * 520.0f / static_cast<float>(rows);
        model->setPosition(CCPoint(x, y));
        section->addChild(model, true);
    }
    return section;
}

void writeSpriteImage(const std::filesystem::path& dir)
{
    std::vector<unsigned char> pixels(32 * 32 * 4, 200);
    stbi_write_png((dir / "box.png").string().c_str(), 32, 32, 4, pixels.data(), 32 * 4);
}

// The field of a generated world on the director, with a character that keeps pace with
// the camera.
class FieldRig {
public:
    bool start(benchmark::State& state)
    {
        const char* display = std::getenv("DISPLAY");
        m_view = display != nullptr && display[0] != '\0' ? CCEGLView::sharedOpenGLView() : nullptr;
        if (m_view == nullptr || !m_view->hasWindow()) {
            state.SkipWithError("no display");
            return false;
        }
        m_dir = std::filesystem::temp_directory_path() / "vq-bench-field";
        std::filesystem::create_directories(m_dir);
        writeSpriteImage(m_dir);
        CCFileUtils::sharedFileUtils()->setSearchRoot(m_dir.string());
        m_view->setFrameSize(kFrameWidth, kFrameHeight);
        m_view->setDesignResolutionSize(kFrameWidth, kFrameHeight, kResolutionShowAll);
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(m_view);
        director->setFixedDeltaTime(kStep);

        buildWorld(tiny() ? 10 : 150);
        CCScene* scene = VqPScreenScene::createScene();
        if (scene == nullptr) {
            state.SkipWithError("the field was not built");
            return false;
        }
        director->runWithScene(scene);
        m_field = dynamic_cast<VqPScreenScene*>(scene->getChildByTag(0));
        director->mainLoop();
        m_field->physicsWorld()->SetGravity(b2Vec2(0.0f, 0.0f));
        VqPGameplaySettings& settings = VqPGameplaySettings::shared();
        settings.setGameSpeedMin(kSpeed);
        settings.setGameSpeedMax(kSpeed);
        settings.setGameSpeed(kSpeed);
        m_character = new VqPObjectAssetCharacter(makeModel<VqModelObjectAssetCharacter>());
        m_character->init();
        m_character->setPosition(CCPoint(kFrameWidth / 2.0f, kFrameHeight / 2.0f));
        m_field->worldLayer()->addChild(m_character);
        m_field->inputController()->addCharacter(m_character);
        m_character->release();
        return true;
    }

    // One frame of the running field; true when it made objects.
    bool frame()
    {
        const unsigned before = m_field->worldLayer()->getChildrenCount();
        m_character->setPosition(m_character->getPosition() + CCPoint(kSpeed, 0.0f));
        CCDirector::sharedDirector()->mainLoop();
        const bool created = m_field->worldLayer()->getChildrenCount() > before;
        dressNewObjects();
        return created;
    }

    // Gives each object without a look a sprite child and a dynamic body.
    void dressNewObjects()
    {
        CCArray* children = m_field->worldLayer()->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* object = dynamic_cast<VqPObjectAsset*>(children->objectAtIndex(i));
            if (object == nullptr || object == m_character || object->getChildrenCount() > 0) {
                continue;
            }
            CCSprite* sprite = CCSprite::create("box.png");
            sprite->setPosition(CCPoint(kBoxSide / 2.0f, kBoxSide / 2.0f));
            object->addChild(sprite);
            if (b2Body* body = object->body()) {
                body->SetType(b2_dynamicBody);
            }
        }
    }

    // The field's dynamic bodies again, in a world of their own.
    std::unique_ptr<b2World> bareWorld() const
    {
        auto world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        b2PolygonShape box;
        box.SetAsBox(kBoxSide / 2.0f * kPhysicsScale, kBoxSide / 2.0f * kPhysicsScale);
        for (b2Body* body = m_field->physicsWorld()->GetBodyList(); body != nullptr; body = body->GetNext()) {
            b2BodyDef definition;
            definition.type = body->GetType();
            definition.position = body->GetPosition();
            definition.enabled = body->IsEnabled();
            world->CreateBody(&definition)->CreateFixture(&box, 1.0f);
        }
        return world;
    }

    unsigned liveObjects() const { return m_field->worldLayer()->getChildrenCount(); }
    VqPScreenScene& field() const { return *m_field; }

    void finish()
    {
        CCDirector* director = CCDirector::sharedDirector();
        director->end();
        director->mainLoop();
        CCPoolManager::sharedPoolManager()->finalize();
        CCFileUtils::sharedFileUtils()->setSearchRoot("");
        std::filesystem::remove_all(m_dir);
    }

private:
    void buildWorld(int objectsPerSection)
    {
        auto world = makeModel<VqModelScreenScene>();
        registerKeyedScreen(world, "BenchWorld");
        world->addChild(boxSection("First", objectsPerSection, true), true);
        world->addChild(boxSection("Next", objectsPerSection, false), true);
        auto node = makeModel<VqNodeScene>();
        node->addChild(world, true);
        VqModelController::sharedInstance()->addModel(node);
        VqPScreensController::sharedInstance()->setCurrentScreen("BenchWorld");
    }

    CCEGLView* m_view = nullptr;
    std::filesystem::path m_dir;
    VqPScreenScene* m_field = nullptr;
    VqPObjectAssetCharacter* m_character = nullptr;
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
