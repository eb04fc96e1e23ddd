// CCFrameImage: pixels read back from the framebuffer GL draws into (the window, or a
// render texture between its begin and end), for screenshots and for tests that compare
// a frame with a reference picture.
#pragma once

#include "base/ccTypes.h"

#include <string>
#include <vector>

class CCFrameImage {
public:
    // The rectangle (x, y from the lower left, in framebuffer pixels) of the bound
    // framebuffer; empty without a context or for an empty rectangle.
    static CCFrameImage readFramebuffer(int x, int y, int width, int height);

    unsigned int getWidth() const { return m_width; }
    unsigned int getHeight() const { return m_height; }
    bool empty() const { return m_rgba.empty(); }
    // RGBA, rows from the top.
    const std::vector<unsigned char>& getPixels() const { return m_rgba; }
    // `y` counts from the top row; (0,0,0,0) outside the image.
    ccColor4B pixelAt(unsigned int x, unsigned int y) const;
    // False (logged) when the file cannot be written or the image is empty.
    bool saveToPNG(const std::string& path) const;

private:
    unsigned int m_width = 0;
    unsigned int m_height = 0;
    std::vector<unsigned char> m_rgba;
};
