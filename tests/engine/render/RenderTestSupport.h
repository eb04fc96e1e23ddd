// The window the drawing tests draw into: a 256 x 256 frame with a matching design
// size, a fresh running scene, frames read back after drawing, and comparison with the
// reference pictures in tests/fixtures/render (VQ_UPDATE_REFERENCES=1 rewrites them).
#pragma once

#include "../textures/PngFixture.h"
#include "TempDir.h"

#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"
#include "gl/CCFrameImage.h"
#include "labels/CCBMFontConfiguration.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCFileUtils.h"
#include "sprites/CCSpriteFrameCache.h"
#include "textures/CCImage.h"
#include "textures/CCTextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kSide = 256;

    void SetUp() override
    {
        view = CCEGLView::sharedOpenGLView();
        // A run loop ends with the window closed; the next test opens it again.
        if (!view->openWindow()) {
            GTEST_SKIP() << "no display";
        }
        CCFileUtils::sharedFileUtils()->setSearchRoot(dir.path().string());
        setWindow(kSide, kSide, kSide, kSide, kResolutionShowAll);
        director()->setOpenGLView(view);
        director()->setFixedDeltaTime(1.0f / 60.0f);
        scene = CCScene::create();
        director()->runWithScene(scene);
    }

    void TearDown() override
    {
        if (view == nullptr || !view->hasWindow()) {
            return;
        }
        director()->end();
        director()->mainLoop();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        CCPoolManager::sharedPoolManager()->finalize();
        CCFileUtils::sharedFileUtils()->setSearchRoot("");
    }

    static CCDirector* director() { return CCDirector::sharedDirector(); }

    // Resizes the window and waits (polling, with a timeout) until GL draws into a
    // drawable of that size: the X server and Mesa catch up a little later than SDL.
    void setWindow(int width, int height, float designWidth, float designHeight, ResolutionPolicy policy)
    {
        view->setFrameZoomFactor(1.0f);
        view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        view->setDesignResolutionSize(designWidth, designHeight, policy);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!drawableHasSize(width, height) && std::chrono::steady_clock::now() < deadline) {
            view->pollEvents();
        }
        ASSERT_TRUE(drawableHasSize(width, height)) << width << " x " << height;
    }

    // Clears a frame and checks that its corners were drawn (an undrawn pixel reads
    // with alpha 0).
    bool drawableHasSize(int width, int height)
    {
        if (view->getFrameSize() != CCSize(static_cast<float>(width), static_cast<float>(height))) {
            return false;
        }
        CCFrameImage frame;
        view->captureNextFrame([&frame](const CCFrameImage& image) { frame = image; });
        view->prepareFrame();
        view->swapBuffers();
        const auto w = static_cast<unsigned int>(width);
        const auto h = static_cast<unsigned int>(height);
        return frame.getWidth() == w && frame.getHeight() == h && frame.pixelAt(0, 0).a == 255
               && frame.pixelAt(w - 1, h - 1).a == 255;
    }

    // Runs one frame and returns what it drew.
    CCFrameImage drawFrame()
    {
        CCFrameImage frame;
        view->captureNextFrame([&frame](const CCFrameImage& image) { frame = image; });
        director()->mainLoop();
        return frame;
    }

    CCEGLView* view = nullptr;
    CCScene* scene = nullptr;
    TempDir dir;
};

// True when the colours differ by at most 8 in each of red, green and blue.
inline bool closeColor(const ccColor4B& a, const ccColor4B& b)
{
    const auto near = [](int x, int y) { return std::abs(x - y) <= 8; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

inline std::string describe(const ccColor4B& c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The colour at (x, y) counted from the frame's lower left, as GL counts.
inline ccColor4B at(const CCFrameImage& frame, int x, int y)
{
    return frame.pixelAt(static_cast<unsigned int>(x), frame.getHeight() - 1 - static_cast<unsigned int>(y));
}

// A pixel a frame must show (within closeColor), and what it shows.
struct PixelProbe {
    const char* what;
    int x, y;
    ccColor4B color;
};

inline void expectPixels(const CCFrameImage& frame, std::initializer_list<PixelProbe> probes)
{
    for (const PixelProbe& probe : probes) {
        const ccColor4B seen = at(frame, probe.x, probe.y);
        EXPECT_PRED2(closeColor, seen, probe.color) << probe.what << ": " << describe(seen);
    }
}

// Compares a frame with tests/fixtures/render/<name>: at most 0.5 % of the pixels may
// differ by more than 24 in a channel (rasterisers round edges differently). A frame
// that fails is written to <build>/render-failures/<name> for a look.
inline void expectMatchesReference(const CCFrameImage& frame, const std::string& name)
{
    const std::filesystem::path reference = std::filesystem::path(VQ_TEST_FIXTURES_DIR) / "render" / name;
    const char* update = std::getenv("VQ_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(frame.saveToPNG(reference.string()));
        return;
    }
    std::ifstream in(reference, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CCImage expected;
    std::string error;
    ASSERT_TRUE(expected.initWithImageData(bytes.data(), bytes.size(), error)) << reference << ": " << error;
    ASSERT_EQ(expected.getWidth(), frame.getWidth());
    ASSERT_EQ(expected.getHeight(), frame.getHeight());
    size_t differing = 0;
    const std::vector<unsigned char>& actual = frame.getPixels();
    for (size_t i = 0; i < actual.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(actual[i + c] - expected.getData()[i + c]) > 24) {
                ++differing;
                break;
            }
        }
    }
    const size_t pixels = actual.size() / 4;
    if (differing * 200 > pixels) {
        const std::filesystem::path failures = std::filesystem::path(VQ_BINARY_DIR) / "render-failures";
        std::filesystem::create_directories(failures);
        frame.saveToPNG((failures / name).string());
        ADD_FAILURE() << name << ": " << differing << " of " << pixels << " pixels differ; the frame is in "
                      << (failures / name);
    }
}
