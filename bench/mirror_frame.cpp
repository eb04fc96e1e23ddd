// Frame time of a game field holding one mirror against the same field without it: a
// still camera over a level section of boxes (each dressed with a sprite and a dynamic
// body at gravity 0), the first section placing a water-strip mirror the width of the
// window (Scale 11.36 x 2, 1136 x 200 texture pixels, tinted by a game shader) or not.
// A mirror draws the field once more into its texture, so its frame should cost about
// two plain ones: mirror_over_plain is the ratio of the median frame times (goal: at
// most 2.2), mean_ratio that of the means. Under Xvfb (llvmpipe) drawing dominates.
// Skips without a DISPLAY; VQ_BENCH_TINY=1 shrinks the world and the run for CI.
#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "catalogue/nodes/VqNodeScene.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqAttributeColor.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/powerups/VqPObjectAssetMirror.h"
#include "screens/VqPGameplaySettings.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"

#include "base/CCArray.h"
#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCFileUtils.h"
#include "rendertexture/CCRenderTexture.h"
#include "sprites/CCSprite.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int kFrameWidth = 1136;
constexpr int kFrameHeight = 640;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kSectionWidth = 1136.0f;
constexpr float kBoxSide = 24.0f;
constexpr const char* kPlainWorld = "BenchPlain";
constexpr const char* kMirrorWorld = "BenchMirror";

// A water-like tint that moves with the frame time, as a game's shader may.
constexpr const char* kTintShader = "varying vec4 v_fragmentColor;\nvarying vec2 v_texCoord;\n"
                                    "uniform sampler2D CC_Texture0;\nuniform vec4 u_shadeColor;\n"
                                    "void main() {\n"
                                    "  vec2 ripple = vec2(0.004 * sin(v_texCoord.y * 60.0 + CC_Time.y * 4.0), 0.0);\n"
                                    "  gl_FragColor = texture2D(CC_Texture0, v_texCoord + ripple) * u_shadeColor;\n"
                                    "}\n";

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

// A strip of water along the bottom of the window, reflecting what stands above it.
std::shared_ptr<VqModelObjectMirror> waterMirror()
{
    auto mirror = makeModel<VqModelObjectMirror>();
    mirror->setPosition(CCPoint(kSectionWidth / 2.0f, 100.0f));
    mirror->setScale(CCPoint(kSectionWidth / 100.0f, 2.0f));
    mirror->attributeOfClass<VqAttributeColor>("Color")->setValue(ccColor4F{150.0f, 200.0f, 255.0f, 255.0f}, true);
    return mirror;
}

// Both worlds stream the same sections; only the mirror world's first one holds a mirror.
void registerWorld(const std::string& key, int objectsPerSection, bool withMirror)
{
    auto world = makeModel<VqModelScreenScene>();
    registerKeyedScreen(world, key);
    auto first = boxSection("First", objectsPerSection, true);
    if (withMirror) {
        first->addChild(waterMirror(), true);
    }
    world->addChild(first, true);
    world->addChild(boxSection("Next", objectsPerSection, false), true);
    auto node = makeModel<VqNodeScene>();
    node->addChild(world, true);
    VqModelController::sharedInstance()->addModel(node);
}

void writeMedia(const std::filesystem::path& dir)
{
    std::vector<unsigned char> pixels(32 * 32 * 4, 200);
    stbi_write_png((dir / "box.png").string().c_str(), 32, 32, 4, pixels.data(), 32 * 4);
    const std::filesystem::path shaders = dir / VqModelController::sharedInstance()->dataPath() / "shaders";
    std::filesystem::create_directories(shaders);
    std::ofstream(shaders / "WaterReflection.fsh") << kTintShader;
}

// Runs one world or the other on the director, with a character standing still and the
// camera held: every frame draws the same tree.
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
        m_dir = std::filesystem::temp_directory_path() / "vq-bench-mirror";
        std::filesystem::create_directories(m_dir);
        writeMedia(m_dir);
        CCFileUtils::sharedFileUtils()->setSearchRoot(m_dir.string());
        m_view->setFrameSize(kFrameWidth, kFrameHeight);
        m_view->setDesignResolutionSize(kFrameWidth, kFrameHeight, kResolutionShowAll);
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(m_view);
        director->setFixedDeltaTime(kStep);
        const int objects = tiny() ? 10 : 150;
        registerWorld(kPlainWorld, objects, false);
        registerWorld(kMirrorWorld, objects, true);
        return true;
    }

    // Replaces the running field by a new one of that world; false when none was built.
    bool run(const std::string& world)
    {
        VqPScreensController::sharedInstance()->setCurrentScreen(world);
        CCScene* scene = VqPScreenScene::createScene();
        if (scene == nullptr) {
            return false;
        }
        CCDirector* director = CCDirector::sharedDirector();
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(scene);
        } else {
            director->replaceScene(scene);
        }
        m_field = dynamic_cast<VqPScreenScene*>(scene->getChildByTag(0));
        director->mainLoop();
        m_field->physicsWorld()->SetGravity(b2Vec2(0.0f, 0.0f));
        VqPGameplaySettings& settings = VqPGameplaySettings::shared();
        settings.setGameSpeedMin(0.0f);
        settings.setGameSpeedMax(0.0f);
        settings.setGameSpeed(0.0f);
        auto* character = new VqPObjectAssetCharacter(makeModel<VqModelObjectAssetCharacter>());
        character->init();
        character->setPosition(CCPoint(kFrameWidth / 2.0f, kFrameHeight / 2.0f));
        m_field->worldLayer()->addChild(character);
        m_field->inputController()->addCharacter(character);
        character->release();
        m_character = character;
        return true;
    }

    // Each frame's milliseconds, appended to `samples`.
    void time(int frames, std::vector<double>& samples)
    {
        for (int i = 0; i < frames; ++i) {
            const Clock::time_point start = Clock::now();
            frame();
            samples.push_back(millisecondsSince(start));
        }
    }

    void frame()
    {
        CCDirector::sharedDirector()->mainLoop();
        dressNewObjects();
    }

    // The running field's mirrors.
    std::vector<VqPObjectAssetMirror*> mirrors() const
    {
        std::vector<VqPObjectAssetMirror*> found;
        CCArray* children = m_field->worldLayer()->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            if (auto* mirror = dynamic_cast<VqPObjectAssetMirror*>(children->objectAtIndex(i))) {
                found.push_back(mirror);
            }
        }
        return found;
    }

    unsigned liveObjects() const { return m_field->worldLayer()->getChildrenCount(); }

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
    // Gives each box without a look a sprite child and a dynamic body; the mirror and the
    // character keep their own.
    void dressNewObjects()
    {
        CCArray* children = m_field->worldLayer()->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* object = dynamic_cast<VqPObjectAsset*>(children->objectAtIndex(i));
            if (object == nullptr || object == m_character || object->getChildrenCount() > 0 ||
                dynamic_cast<VqPObjectAssetMirror*>(object) != nullptr) {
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

    CCEGLView* m_view = nullptr;
    std::filesystem::path m_dir;
    VqPScreenScene* m_field = nullptr;
    VqPObjectAssetCharacter* m_character = nullptr;
};

// Frame times in milliseconds of one world over all rounds, and what its field held.
struct Measured {
    std::vector<double> frames;
    unsigned liveObjects = 0;
    std::size_t mirrors = 0;
    float texturePixels = 0.0f;
};

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double mean(const std::vector<double>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// One world's frames after a warm-up; the counts are read once it has drawn.
bool measure(FieldRig& rig, const std::string& world, Measured& out)
{
    if (!rig.run(world)) {
        return false;
    }
    std::vector<double> warmUp;
    rig.time(tiny() ? 2 : 30, warmUp);
    rig.time(tiny() ? 5 : 120, out.frames);
    out.liveObjects = rig.liveObjects();
    const std::vector<VqPObjectAssetMirror*> mirrors = rig.mirrors();
    out.mirrors = mirrors.size();
    out.texturePixels = 0.0f;
    for (VqPObjectAssetMirror* mirror : mirrors) {
        if (const CCRenderTexture* texture = mirror->renderTexture()) {
            const CCSize size = texture->getSprite()->getContentSize();
            out.texturePixels += size.width * size.height;
        }
    }
    return true;
}

// The medians make the main figures: load elsewhere on the machine lengthens some
// frames of either world, and the two worlds alternate in short rounds for the same reason.
void BM_MirrorFrame(benchmark::State& state)
{
    FieldRig rig;
    if (!rig.start(state)) {
        return;
    }
    const int rounds = tiny() ? 1 : 10;
    Measured plain, mirrored;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            if (!measure(rig, kPlainWorld, plain) || !measure(rig, kMirrorWorld, mirrored)) {
                state.SkipWithError("a field was not built");
                rig.finish();
                return;
            }
        }
    }
    if (plain.mirrors != 0 || mirrored.mirrors != 1 || mirrored.texturePixels <= 0.0f) {
        state.SkipWithError("the mirror world did not hold exactly one drawing mirror");
    }
    const double plainMs = median(plain.frames);
    const double mirrorMs = median(mirrored.frames);
    state.counters["plain_live_objects"] = plain.liveObjects;
    state.counters["mirror_live_objects"] = mirrored.liveObjects;
    state.counters["mirror_texture_pixels"] = mirrored.texturePixels;
    state.counters["plain_frame_ms"] = plainMs;
    state.counters["mirror_frame_ms"] = mirrorMs;
    state.counters["mirror_over_plain"] = mirrorMs / plainMs;
    state.counters["mean_ratio"] = mean(mirrored.frames) / mean(plain.frames);
    rig.finish();
}

BENCHMARK(BM_MirrorFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
