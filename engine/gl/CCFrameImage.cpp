/*
 * Reads a rectangle of the bound framebuffer into a tightly packed RGBA buffer stored top row
 * first, then serves single pixels from it or writes it out as a PNG through stb_image_write.
 * readFramebuffer is the only code that fills the size and pixels, so an image is either fully
 * read or empty.
 */
#include "gl/CCFrameImage.h"

#include "gl/CCGL.h"
#include "gl/CCGLContext.h"
#include "platform/CCEngineLog.h"

#include <stb/stb_image_write.h>

#include <algorithm>

CCFrameImage CCFrameImage::readFramebuffer(int x, int y, int width, int height)
{
    CCFrameImage image;
    if (!ccGLHasContext() || width <= 0 || height <= 0) {
        return image;
    }
    image.m_width = static_cast<unsigned int>(width);
    image.m_height = static_cast<unsigned int>(height);
    const size_t rowBytes = image.m_width * 4u;
    std::vector<unsigned char> bottomUp(rowBytes * image.m_height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.m_rgba.resize(bottomUp.size());
    // GL returns rows bottom first, so read row r lands at row height-1-r; with height 3 the first
    // row read becomes row 2 and the last becomes row 0.
    for (unsigned int row = 0; row < image.m_height; ++row) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    image.m_rgba.begin() + static_cast<std::ptrdiff_t>((image.m_height - 1 - row) * rowBytes));
    }
    return image;
}

ccColor4B CCFrameImage::pixelAt(unsigned int x, unsigned int y) const
{
    if (x >= m_width || y >= m_height) {
        return {};
    }
    // Row-major from the top, four bytes a pixel: for width 10, pixel (3,2) starts at byte
    // (2*10+3)*4 = 92.
    const unsigned char* pixel = &m_rgba[(static_cast<size_t>(y) * m_width + x) * 4];
    return ccc4(pixel[0], pixel[1], pixel[2], pixel[3]);
}

bool CCFrameImage::saveToPNG(const std::string& path) const
{
    if (empty()) {
        ccEngineLog("CCFrameImage: nothing to save to %s", path.c_str());
        return false;
    }
    const int stride = static_cast<int>(m_width * 4);
    if (stbi_write_png(path.c_str(), static_cast<int>(m_width), static_cast<int>(m_height), 4, m_rgba.data(),
                       stride) == 0) {
        ccEngineLog("CCFrameImage: cannot write %s", path.c_str());
        return false;
    }
    return true;
}
