// The window the drawing tests draw into: a 256 x 256 frame with a matching design
// size, a fresh running scene, frames read back after drawing, and comparison with the
// reference pictures in tests/fixtures/render (VQ_UPDATE_REFERENCES=1 rewrites them).
#pragma once

#include "CleanRun.h"
#include "PngFixture.h"
#include "ReferencePicture.h"

#include "director/CCDirector.h"
#include "gl/CCFrameImage.h"
#include "nodes/CCScene.h"
#include "platform/CCEGLView.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// A clean run in a temporary folder with the window open; skipped where there is no
// display. The window stays open for the next test (a run loop ends with it closed; the
// next test opens it again).
class RenderTest : public CleanRunInFolderTest {
protected:
    static constexpr int kSide = 256;

    void SetUp() override;

    static CCDirector* director() { return CCDirector::sharedDirector(); }

    // Resizes the window and waits (polling, with a timeout) until GL draws into a
    // drawable of that size: the X server and Mesa catch up a little later than SDL.
    void setWindow(int width, int height, float designWidth, float designHeight, ResolutionPolicy policy);

    // Clears a frame and checks that its corners were drawn (an undrawn pixel reads
    // with alpha 0).
    bool drawableHasSize(int width, int height);

    // Runs one frame and returns what it drew.
    CCFrameImage drawFrame();

    CCEGLView* view = nullptr;
    CCScene* scene = nullptr;
};

// True when the colours differ by at most 8 in each of red, green and blue.
bool closeColor(const ccColor4B& a, const ccColor4B& b);

std::string describe(const ccColor4B& c);

// The colour at (x, y) counted from the frame's lower left, as GL counts.
ccColor4B at(const CCFrameImage& frame, int x, int y);

// A pixel a frame must show (within closeColor), and what it shows.
struct PixelProbe {
    const char* what;
    int x, y;
    ccColor4B color;
};

void expectPixels(const CCFrameImage& frame, std::initializer_list<PixelProbe> probes);
