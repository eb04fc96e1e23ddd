/*
 * Encodes RGBA pixel buffers as PNG bytes in memory, and writes one-colour pictures into a
 * temporary directory through that encoder.
 */
#include "PngFixture.h"

#include <stb/stb_image_write.h>

std::string encodePng(int width, int height, const RgbaPixels& rgba)
{
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // stb hands over the encoded PNG in pieces; each piece is appended to the string
            // passed as the context.
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

std::filesystem::path writeSolidPng(const TempDir& dir, const std::string& name, int width, int height,
                                    unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    RgbaPixels rgba;
    for (int i = 0; i < width * height; ++i) {
        // Four bytes per pixel, so a 2 x 3 picture holds 24 bytes.
        rgba.insert(rgba.end(), {r, g, b, a});
    }
    return dir.write(name, encodePng(width, height, rgba));
}
