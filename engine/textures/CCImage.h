// CCImage: a decoded picture, straight (not premultiplied) RGBA with 8 bits per
// channel, rows from the top. Decoding is stb_image's; sizes are bounded so a forged
// header cannot ask for an unbounded allocation.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CCImage {
public:
    // The longest side a texture may have; larger pictures are refused.
    static constexpr unsigned int kMaxSide = 8192;

    // Decodes PNG (or any format stb_image reads) from memory. False with the reason in
    // `error` for data that is not a picture or is too large.
    bool initWithImageData(const unsigned char* data, size_t length, std::string& error);

    unsigned int getWidth() const { return m_width; }
    unsigned int getHeight() const { return m_height; }
    const std::vector<unsigned char>& getData() const { return m_pixels; }
    std::vector<unsigned char>& getData() { return m_pixels; }

private:
    unsigned int m_width = 0;
    unsigned int m_height = 0;
    std::vector<unsigned char> m_pixels;
};
