/*
 * Opens the shared GL window for the drawing tests, sizes it, and waits until drawing lands in a
 * drawable of that size. SetUp skips the test without a display, sets a square frame and design
 * size, fixes the frame step and starts a fresh scene. drawFrame then runs one main-loop pass and
 * captures what it drew. The probe helpers read pixels with a lower-left origin and compare them
 * within a small colour tolerance.
 */
#include "RenderTestSupport.h"

#include <chrono>
#include <cstdlib>

void RenderTest::SetUp()
{
    CleanRunInFolderTest::SetUp();
    view = CCEGLView::sharedOpenGLView();
    if (!view->openWindow()) {
        // GTEST_SKIP returns from SetUp, so no scene is created and the test body does not run.
        GTEST_SKIP() << "no display";
    }
    setWindow(kSide, kSide, kSide, kSide, kResolutionShowAll);
    director()->setOpenGLView(view);
    // A fixed step makes each drawn frame advance time by exactly 1/60 s, whatever the wall-clock
    // time.
    director()->setFixedDeltaTime(1.0f / 60.0f);
    scene = CCScene::create();
    director()->runWithScene(scene);
}

void RenderTest::setWindow(int width, int height, float designWidth, float designHeight, ResolutionPolicy policy)
{
    // With the zoom reset to 1, the frame size is the drawable's size in pixels.
    view->setFrameZoomFactor(1.0f);
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setDesignResolutionSize(designWidth, designHeight, policy);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polling events lets the window system deliver the resize; after five seconds the loop gives
    // up and the assertion below reports the size.
    while (!drawableHasSize(width, height) && std::chrono::steady_clock::now() < deadline) {
        view->pollEvents();
    }
    ASSERT_TRUE(drawableHasSize(width, height)) << width << " x " << height;
}

bool RenderTest::drawableHasSize(int width, int height)
{
    // The cheap check comes first: nothing is drawn while the view still reports another size.
    if (view->getFrameSize() != CCSize(static_cast<float>(width), static_cast<float>(height))) {
        return false;
    }
    CCFrameImage frame;
    view->captureNextFrame([&frame](const CCFrameImage& image) { frame = image; });
    // prepareFrame and swapBuffers draw one cleared frame, which the capture callback copies into
    // frame.
    view->prepareFrame();
    view->swapBuffers();
    const auto w = static_cast<unsigned int>(width);
    const auto h = static_cast<unsigned int>(height);
    // Both opposite corners must be opaque; an undrawn pixel reads alpha 0, so a drawable smaller
    // than the requested size fails here.
    return frame.getWidth() == w && frame.getHeight() == h && frame.pixelAt(0, 0).a == 255
           && frame.pixelAt(w - 1, h - 1).a == 255;
}

CCFrameImage RenderTest::drawFrame()
{
    CCFrameImage frame;
    view->captureNextFrame([&frame](const CCFrameImage& image) { frame = image; });
    // The capture set just above copies the frame this one main-loop pass draws.
    director()->mainLoop();
    return frame;
}

bool closeColor(const ccColor4B& a, const ccColor4B& b)
{
    // Alpha is not compared.
    const auto near = [](int x, int y) { return std::abs(x - y) <= 8; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

std::string describe(const ccColor4B& c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

ccColor4B at(const CCFrameImage& frame, int x, int y)
{
    // The row is flipped, so in a 256-high frame y = 0 reads row 255.
    return frame.pixelAt(static_cast<unsigned int>(x), frame.getHeight() - 1 - static_cast<unsigned int>(y));
}

void expectPixels(const CCFrameImage& frame, std::initializer_list<PixelProbe> probes)
{
    for (const PixelProbe& probe : probes) {
        const ccColor4B seen = at(frame, probe.x, probe.y);
        // EXPECT rather than ASSERT: every probe is checked, and each mismatch reports its label
        // and the colour seen.
        EXPECT_PRED2(closeColor, seen, probe.color) << probe.what << ": " << describe(seen);
    }
}
