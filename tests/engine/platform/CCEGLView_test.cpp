#include "platform/CCEGLView.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The size hook on a headless view, fed as the window events would feed it.
TEST(CCEGLViewSizeHook, HearsOfSizeEventsThatChangedTheFrame)
{
    CCEGLView view;
    std::vector<std::pair<int, int>> heard;
    view.setFrameSizeHook([&heard](int width, int height) { heard.emplace_back(width, height); });

    view.applyWindowSize(800, 600);
    view.applyWindowSize(800, 600); // the same size again
    view.applyWindowSize(0, 600);   // not a size
    view.setFrameZoomFactor(2.0f);
    view.applyWindowSize(1000, 700); // frame 500 x 350, hook in window pixels
    EXPECT_EQ(view.getFrameSize(), CCSize(500, 350));
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{800, 600}, {1000, 700}}));

    view.setFrameSizeHook(nullptr);
    view.applyWindowSize(640, 480);
    EXPECT_EQ(heard.size(), 2u);
}

} // namespace
