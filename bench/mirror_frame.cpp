// Frame time of a game field holding one mirror against the same field without it: a
// still camera over a level section of boxes (each dressed with a sprite and a dynamic
// body at gravity 0), the first section placing a water-strip mirror the width of the
// window (Scale 11.36 x 2, 1136 x 200 texture pixels, tinted by a game shader) or not.
// A mirror draws the field once more into its texture, so its frame should cost about
// two plain ones: mirror_over_plain is the ratio of the median frame times (goal: at
// most 2.2), mean_ratio that of the means. Under Xvfb (llvmpipe) drawing dominates.
// Skips without a DISPLAY; VQ_BENCH_TINY=1 shrinks the world and the run for CI.
#include "BenchRun.h"
#include "BenchWindow.h"
#include "BoxField.h"

#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "model/VqAttributeColor.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/powerups/VqPObjectAssetMirror.h"
#include "screens/VqPScreenScene.h"

#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "rendertexture/CCRenderTexture.h"
#include "sprites/CCSprite.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using vqbench::Clock;
using vqbench::kSectionWidth;
using vqbench::median;
using vqbench::millisecondsSince;
using vqbench::tiny;

constexpr const char* kPlainWorld = "BenchPlain";
constexpr const char* kMirrorWorld = "BenchMirror";

// A water-like tint that moves with the frame time, as a game's shader may.
constexpr const char* kTintShader = "varying vec4 v_fragmentColor;\nvarying vec2 v_texCoord;\n"
                                    "uniform sampler2D CC_Texture0;\nuniform vec4 u_shadeColor;\n"
                                    "void main() {\n"
                                    "  vec2 ripple = vec2(0.004 * sin(v_texCoord.y * 60.0 + CC_Time.y * 4.0), 0.0);\n"
                                    "  gl_FragColor = texture2D(CC_Texture0, v_texCoord + ripple) * u_shadeColor;\n"
                                    "}\n";

// A strip of water along the bottom of the window, reflecting what stands above it.
std::shared_ptr<VqModelObjectMirror> waterMirror()
{
    auto mirror = makeModel<VqModelObjectMirror>();
    mirror->setPosition(CCPoint(kSectionWidth / 2.0f, 100.0f));
    mirror->setScale(CCPoint(kSectionWidth / 100.0f, 2.0f));
    mirror->attributeOfClass<VqAttributeColor>("Color")->setValue(ccColor4F{150.0f, 200.0f, 255.0f, 255.0f}, true);
    return mirror;
}

void writeMedia(const std::filesystem::path& dir)
{
    vqbench::writeBoxImage(dir);
    const std::filesystem::path shaders = dir / VqModelController::sharedInstance()->dataPath() / "shaders";
    std::filesystem::create_directories(shaders);
    std::ofstream(shaders / "WaterReflection.fsh") << kTintShader;
}

// Runs one world or the other on the director, with a character standing still and the
// camera held: every frame draws the same tree. Both worlds stream the same sections;
// only the mirror world's first one holds a mirror.
class FieldRig {
public:
    bool start(benchmark::State& state)
    {
        if (!m_window.open(state, "vq-bench-mirror")) {
            return false;
        }
        writeMedia(m_window.media());
        const int objects = tiny() ? 10 : 150;
        vqbench::registerBoxWorld(kPlainWorld, objects);
        vqbench::registerBoxWorld(kMirrorWorld, objects, waterMirror());
        return true;
    }

    // Replaces the running field by a new one of that world; false when none was built.
    bool run(const std::string& world)
    {
        m_running = vqbench::runBoxField(world, 0.0f);
        return m_running.field != nullptr;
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
        vqbench::dressNewBoxes(m_running);
    }

    // The running field's mirrors.
    std::vector<VqPObjectAssetMirror*> mirrors() const
    {
        std::vector<VqPObjectAssetMirror*> found;
        CCArray* children = m_running.field->worldLayer()->getChildren();
        for (unsigned i = 0; i < children->count(); ++i) {
            if (auto* mirror = dynamic_cast<VqPObjectAssetMirror*>(children->objectAtIndex(i))) {
                found.push_back(mirror);
            }
        }
        return found;
    }

    unsigned liveObjects() const { return m_running.field->worldLayer()->getChildrenCount(); }
    void finish() { m_window.close(); }

private:
    vqbench::BenchWindow m_window;
    vqbench::RunningField m_running;
};

// Frame times in milliseconds of one world over all rounds, and what its field held.
struct Measured {
    std::vector<double> frames;
    unsigned liveObjects = 0;
    std::size_t mirrors = 0;
    float texturePixels = 0.0f;
};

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
