/*
 * Decodes image bytes into CCImage's top-down RGBA buffer in two passes. stb_image first reads
 * only the header, so dimensions outside 1..kMaxSide are refused before any pixel memory is
 * allocated. Only then is the image decoded, with four channels forced.
 */
#include "textures/CCImage.h"

#include <stb/stb_image.h>

#include <climits>
#include <memory>

namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

} // namespace

bool CCImage::initWithImageData(const unsigned char* data, size_t length, std::string& error)
{
    // stb_image takes an int length, so larger buffers are refused here rather than wrapped by the
    // cast below.
    if (!data || length == 0 || length > static_cast<size_t>(INT_MAX)) {
        error = "no image data";
        return false;
    }
    const int size = static_cast<int>(length);
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(data, size, &width, &height, &channels)) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
        return false;
    }
    if (width <= 0 || height <= 0 || width > static_cast<int>(kMaxSide) || height > static_cast<int>(kMaxSide)) {
        error = "image size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
        return false;
    }
    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(data, size, &width, &height, &channels, 4));
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "corrupt image";
        return false;
    }
    m_width = static_cast<unsigned int>(width);
    m_height = static_cast<unsigned int>(height);
    // The decode forced four channels, but `channels` still holds the file's own count, so the
    // copy uses 4, not `channels`.
    m_pixels.assign(pixels.get(), pixels.get() + static_cast<size_t>(m_width) * m_height * 4);
    return true;
}
