// Frame time of 2,000 moving sprites from one atlas plus a few bitmap-font labels in
// the window, once drawn and once with drawing skipped (the same frame otherwise:
// scheduler, sprite moves, pool), reported side by side. Under Xvfb this is llvmpipe,
// which is fill-bound: figures only, no goal. Skips without a DISPLAY.
// VQ_BENCH_TINY=1 shrinks the scene for CI.
#include "BenchRun.h"
#include "BenchWindow.h"

#include "director/CCDirector.h"
#include "labels/CCLabelBMFont.h"
#include "nodes/CCScene.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrameCache.h"

#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vqbench::kFrameHeight;
using vqbench::kFrameWidth;
using vqbench::tiny;

constexpr int kFrames = 8; // 8 atlas frames of 32 x 32 in a 128 x 64 sheet

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// An atlas of eight coloured discs and a font whose glyphs are blocks, in `dir`.
void writeMedia(const std::filesystem::path& dir)
{
    std::vector<unsigned char> sheet(128 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int frame = (y / 32) * 4 + x / 32;
            const float dx = static_cast<float>(x % 32) - 15.5f;
            const float dy = static_cast<float>(y % 32) - 15.5f;
            const bool inside = dx * dx + dy * dy < 15.0f * 15.0f;
            unsigned char* p = &sheet[static_cast<size_t>(y * 128 + x) * 4];
            p[0] = static_cast<unsigned char>(60 + 25 * frame);
            p[1] = static_cast<unsigned char>(255 - 25 * frame);
            p[2] = 160;
            p[3] = inside ? 255 : 0;
        }
    }
    stbi_write_png((dir / "sheet.png").string().c_str(), 128, 64, 4, sheet.data(), 128 * 4);
    std::string frames;
    for (int i = 0; i < kFrames; ++i) {
        frames += "<key>f" + std::to_string(i) + "</key><dict><key>frame</key><string>{{" + std::to_string(i % 4 * 32)
                  + "," + std::to_string(i / 4 * 32) + "},{32,32}}</string></dict>";
    }
    writeFile(dir / "sheet.plist", "<plist><dict><key>frames</key><dict>" + frames
                                       + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                                         "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");

    std::vector<unsigned char> glyphs(64 * 16 * 4, 255);
    stbi_write_png((dir / "font.png").string().c_str(), 64, 16, 4, glyphs.data(), 64 * 4);
    std::string font = "common lineHeight=16 base=14 scaleW=64 scaleH=16 pages=1\npage id=0 file=\"font.png\"\n";
    for (int c = '0'; c <= '9'; ++c) {
        font += "char id=" + std::to_string(c) + " x=" + std::to_string((c - '0') * 6) +
                " y=0 width=5 height=12 xoffset=0 yoffset=2 xadvance=7 page=0\n";
    }
    writeFile(dir / "font.fnt", font);
}

// A scene whose drawing can be switched off; everything else of the frame still runs.
class BenchScene : public CCScene {
public:
    bool drawing = true;
    std::vector<CCSprite*> sprites;
    std::vector<CCLabelBMFont*> labels;
    unsigned int tick = 0;

    void visit() override
    {
        if (drawing) {
            CCScene::visit();
        }
    }

    // Every sprite circles its own centre; the labels count frames.
    void update(float) override
    {
        ++tick;
        for (size_t i = 0; i < sprites.size(); ++i) {
            const float angle = static_cast<float>(tick) * 0.05f + static_cast<float>(i);
            const CCPoint centre(static_cast<float>(i * 37 % kFrameWidth), static_cast<float>(i * 53 % kFrameHeight));
            sprites[i]->setPosition(centre + CCPoint(std::cos(angle), std::sin(angle)) * 20.0f);
            sprites[i]->setRotation(static_cast<float>(tick + i));
        }
        for (CCLabelBMFont* label : labels) {
            label->setString(std::to_string(tick));
        }
    }
};

void runFrames(benchmark::State& state, bool drawing)
{
    vqbench::BenchWindow window;
    if (!window.open(state, "vq-bench-render")) {
        return;
    }
    writeMedia(window.media());
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("sheet.plist");
    CCDirector* director = CCDirector::sharedDirector();

    auto* scene = new BenchScene();
    scene->init();
    scene->drawing = drawing;
    const int spriteCount = tiny() ? 20 : 2000;
    for (int i = 0; i < spriteCount; ++i) {
        CCSprite* sprite = CCSprite::createWithSpriteFrameName("f" + std::to_string(i % kFrames));
        scene->addChild(sprite);
        scene->sprites.push_back(sprite);
    }
    for (int i = 0; i < 4; ++i) {
        CCLabelBMFont* label = CCLabelBMFont::create("0", "font.fnt");
        label->setPosition(100.0f + 250.0f * static_cast<float>(i), 600.0f);
        scene->addChild(label, 1);
        scene->labels.push_back(label);
    }
    scene->scheduleUpdate();
    director->runWithScene(scene);
    scene->release();
    director->mainLoop(); // uploads the textures

    for (auto _ : state) {
        director->mainLoop();
    }
    state.counters["sprites"] = static_cast<double>(spriteCount);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate);
    window.close();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
}

void BM_SpritesDrawn(benchmark::State& state)
{
    runFrames(state, true);
}

void BM_SpritesNotDrawn(benchmark::State& state)
{
    runFrames(state, false);
}

BENCHMARK(BM_SpritesDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesNotDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
