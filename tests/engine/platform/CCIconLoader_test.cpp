/*
 * Builds icon files in memory and checks what ccLoadIcon makes of them. The helpers write the
 * little-endian icon directory, 32-bit bitmap entries and PNG entries. Each test runs the loader
 * on the bytes, and the cases that succeed check the resulting surface's size and centre colour.
 * The loader must pick the largest picture in the directory whatever its kind or place, accept a
 * plain PNG, and refuse truncated or foreign data with a non-empty error.
 */
#include "platform/CCIconLoader.h"

#include "PngFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Rgba = std::array<unsigned char, 4>;

// Appends the low `bytes` bytes of value, least significant first; put(out, 0x1234, 2) appends
// 0x34 then 0x12.
void put(Bytes& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
    }
}

// A 32-bit bitmap entry of one colour, as icon editors write small sizes.
Bytes bitmapPicture(int side, Rgba color)
{
    Bytes bmp;
    const auto s = static_cast<uint32_t>(side);
    // A 40-byte bitmap info header whose height is twice the side, because an icon bitmap counts
    // the colour rows and the mask rows together.
    put(bmp, 40, 4), put(bmp, s, 4), put(bmp, 2 * s, 4), put(bmp, 1, 2), put(bmp, 32, 2); // double height
    // Compression, image size, both resolutions and both colour counts, all zero.
    for (int i = 0; i < 6; ++i) {
        put(bmp, 0, 4);
    }
    for (int i = 0; i < side * side; ++i) {
        bmp.insert(bmp.end(), {color[2], color[1], color[0], color[3]}); // BGRA
    }
    // Mask rows hold one bit per pixel padded to 32 bits: a side of 16 gives 4 bytes a row, 64
    // bytes in all.
    const size_t maskRow = ((s + 31) / 32) * 4;
    bmp.insert(bmp.end(), maskRow * s, 0); // transparency mask: all shown
    return bmp;
}

Bytes pngPicture(int side, Rgba color)
{
    RgbaPixels pixels;
    for (int i = 0; i < side * side; ++i) {
        pixels.insert(pixels.end(), color.begin(), color.end());
    }
    const std::string png = encodePng(side, side, pixels);
    return Bytes(png.begin(), png.end());
}

struct Entry {
    int side;
    Bytes picture;
};

Bytes iconFile(const std::vector<Entry>& entries)
{
    Bytes ico;
    // Directory header: reserved 0, type 1 for an icon, then the entry count.
    put(ico, 0, 2), put(ico, 1, 2), put(ico, static_cast<uint32_t>(entries.size()), 2);
    // Pictures follow the 16-byte entries, so with two entries the first picture starts at byte
    // 38.
    auto offset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (const Entry& entry : entries) {
        // A width or height byte of 0 stands for 256.
        const uint32_t side = entry.side == 256 ? 0 : static_cast<uint32_t>(entry.side);
        put(ico, side, 1), put(ico, side, 1), put(ico, 0, 1), put(ico, 0, 1);
        put(ico, 1, 2), put(ico, 32, 2), put(ico, static_cast<uint32_t>(entry.picture.size()), 4), put(ico, offset, 4);
        offset += static_cast<uint32_t>(entry.picture.size());
    }
    for (const Entry& entry : entries) {
        ico.insert(ico.end(), entry.picture.begin(), entry.picture.end());
    }
    return ico;
}

Rgba centre(SDL_Surface* surface)
{
    // Converting to RGBA32 fixes the byte order whatever format the loader chose; rows are stepped
    // by pitch rather than width because SDL rows may be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch;
    const unsigned char* pixel = row + (rgba->w / 2) * 4;
    const Rgba color{pixel[0], pixel[1], pixel[2], pixel[3]};
    SDL_FreeSurface(rgba);
    return color;
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

TEST(CCIconLoader, TakesTheLargestPictureWhetherBitmapOrPng)
{
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        int side;
        Rgba color;
    };
    const Case cases[] = {
        {"one bitmap", {{16, bitmapPicture(16, kRed)}}, 16, kRed},
        {"one png", {{32, pngPicture(32, kGreen)}}, 32, kGreen},
        {"bitmaps, largest first", {{32, bitmapPicture(32, kBlue)}, {16, bitmapPicture(16, kRed)}}, 32, kBlue},
        {"bitmaps, largest last", {{16, bitmapPicture(16, kRed)}, {48, bitmapPicture(48, kBlue)}}, 48, kBlue},
        {"bitmap and a larger png", {{16, bitmapPicture(16, kRed)}, {256, pngPicture(256, kGreen)}}, 256, kGreen},
        {"png and a larger bitmap", {{16, pngPicture(16, kGreen)}, {32, bitmapPicture(32, kBlue)}}, 32, kBlue},
    };
    // Each case builds its own file; the case name and the loader's error tag every failed
    // expectation.
    for (const Case& c : cases) {
        const Bytes ico = iconFile(c.entries);
        std::string error;
        const CCSurfacePtr icon = ccLoadIcon(ico.data(), ico.size(), error);
        ASSERT_TRUE(icon) << c.name << ": " << error;
        EXPECT_EQ(icon->w, c.side) << c.name;
        EXPECT_EQ(icon->h, c.side) << c.name;
        EXPECT_EQ(centre(icon.get()), c.color) << c.name;
    }
}

TEST(CCIconLoader, ReadsTheDemoIconAndPlainPictures)
{
    std::ifstream file(VQ_SOURCE_DIR "/tools/demo/media/icon.ico", std::ios::binary);
    const Bytes demo((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const Bytes png = pngPicture(8, kRed);
    std::string error;
    const CCSurfacePtr demoIcon = ccLoadIcon(demo.data(), demo.size(), error);
    ASSERT_TRUE(demoIcon) << error;
    EXPECT_EQ(demoIcon->w, 32);
    const CCSurfacePtr pngIcon = ccLoadIcon(png.data(), png.size(), error);
    ASSERT_TRUE(pngIcon) << error;
    EXPECT_EQ(centre(pngIcon.get()), kRed);
}

TEST(CCIconLoader, RefusesBrokenFilesWithAReason)
{
    // Byte 4 is the low byte of the entry count; cutting to 40 bytes leaves less than the 54 bytes
    // a three-entry directory needs.
    Bytes truncatedDirectory = iconFile({{16, bitmapPicture(16, kRed)}});
    truncatedDirectory[4] = 3; // three pictures claimed, one listed
    truncatedDirectory.resize(40);
    // One entry puts its picture at byte 22; dropping 10 bytes leaves the entry's declared size
    // reaching past the end.
    Bytes outside = iconFile({{16, bitmapPicture(16, kRed)}});
    outside.resize(outside.size() - 10);
    Bytes badPng = iconFile({{32, pngPicture(32, kGreen)}});
    badPng.resize(badPng.size() - 30);
    const std::string text = "not an icon";
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"directory past the end", truncatedDirectory, "runs past the end"},
        {"picture outside the file", outside, "outside the file"},
        {"truncated png", badPng, ""},
        {"text", Bytes(text.begin(), text.end()), ""},
    };
    // An empty reason matches any message, so those cases only require that some error was
    // written.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ccLoadIcon(c.bytes.data(), c.bytes.size(), error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(ccLoadIcon(nullptr, 0, error));
}

} // namespace
