// Small PNG pictures written into a test's temporary directory (stb_image_write).
#pragma once

#include "TempDir.h"

#include <stb/stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

// RGBA bytes of a picture, rows from the top.
using RgbaPixels = std::vector<unsigned char>;

inline std::string encodePng(int width, int height, const RgbaPixels& rgba)
{
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
        },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

// A picture of one colour.
inline std::filesystem::path writeSolidPng(const TempDir& dir, const std::string& name, int width, int height,
                                           unsigned char r = 255, unsigned char g = 255, unsigned char b = 255,
                                           unsigned char a = 255)
{
    RgbaPixels rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {r, g, b, a});
    }
    return dir.write(name, encodePng(width, height, rgba));
}
