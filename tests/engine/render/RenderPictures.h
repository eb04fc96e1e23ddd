// Small pictures, atlases and fonts the drawing tests draw, written as files into a
// test's temporary directory.
#pragma once

#include "PngFixture.h"

#include <string>

struct Rgba {
    unsigned char r, g, b, a;
};

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kClear{0, 0, 0, 0};

// A picture filled by `colorAt(x, y)` (y from the top).
template <typename ColorAt>
RgbaPixels paint(int width, int height, ColorAt colorAt)
{
    RgbaPixels rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = colorAt(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return rgba;
}

inline std::string writePicture(const TempDir& dir, const std::string& name, int width, int height,
                                const RgbaPixels& rgba)
{
    return dir.write(name, encodePng(width, height, rgba)).string();
}

// Square cells of two colours, `a` in the corners of a picture of an odd number of cells.
inline std::string writeChecker(const TempDir& dir, const std::string& name, int side, int cell, Rgba a, Rgba b)
{
    return writePicture(dir, name, side, side,
                        paint(side, side, [&](int x, int y) { return ((x / cell + y / cell) % 2 == 0) ? a : b; }));
}

// A 64 x 32 sheet: "red" and "green" 16 x 16 frames, "rotated" a 32 x 16 picture (left
// half blue, right half white) stored a quarter turn clockwise, and "trimmed" a yellow
// 16 x 16 frame cut from a 24 x 24 picture whose lower right it filled.
inline std::string writeAtlas(const TempDir& dir)
{
    writePicture(dir, "atlas.png", 64, 32, paint(64, 32, [](int x, int y) {
                     if (x < 32) {
                         return y >= 16 ? kClear : (x < 16 ? kRed : kGreen);
                     }
                     if (x < 48) {
                         return y < 16 ? kBlue : kWhite;
                     }
                     return y < 16 ? kYellow : kClear;
                 }));
    const auto frame = [](const char* name, const char* rect, bool rotated, const char* offset, const char* source) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect
               + "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>"
               + (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source + "</string></dict>";
    };
    return dir
        .write("atlas.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
                   + frame("red", "{{0,0},{16,16}}", false, "{0,0}", "{16,16}")
                   + frame("green", "{{16,0},{16,16}}", false, "{0,0}", "{16,16}")
                   + frame("rotated", "{{32,0},{32,16}}", true, "{0,0}", "{32,16}")
                   + frame("trimmed", "{{48,0},{16,16}}", false, "{4,-4}", "{24,24}")
                   + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                     "<key>textureFileName</key><string>atlas.png</string></dict></dict></plist>")
        .string();
}

// A font of two glyphs: 'A' a solid 6 x 8 block, 'B' a 6 x 8 frame with a hole.
inline std::string writeFont(const TempDir& dir)
{
    writePicture(dir, "font.png", 16, 8, paint(16, 8, [](int x, int y) {
                     if (x < 6) {
                         return kWhite;
                     }
                     const bool frame = x >= 8 && x < 14 && (x == 8 || x == 13 || y == 0 || y == 7);
                     return frame ? kWhite : kClear;
                 }));
    return dir
        .write("font.fnt", "info face=\"Blocks\" size=8\n"
                           "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
                           "page id=0 file=\"font.png\"\n"
                           "chars count=2\n"
                           "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=8 page=0\n"
                           "char id=66 x=8 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=8 page=0\n")
        .string();
}
