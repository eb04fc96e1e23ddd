/*
 * Turns the bytes of an image file into an SDL surface for the window icon. ccLoadIcon checks for
 * an .ico directory header, and anything else goes straight to SDL2_image. For an icon file,
 * largestEntry picks the entry of greatest area, then greatest bit count, and checks that its data
 * lies inside the buffer. PNG data is decoded by CCImage and copied into an RGBA surface, while
 * bitmap data is rewrapped as a one-entry icon file for SDL2_image. Every failure returns null
 * with the reason in error.
 */
#include "platform/CCIconLoader.h"

#include "textures/CCImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The header is three little-endian 16-bit words: reserved, type and picture count.
constexpr size_t kDirectorySize = 6;
// readEntry takes width at byte 0, height at 1, bit count at 6, data size at 8 and data offset at
// 12 of each record.
constexpr size_t kEntrySize = 16;
constexpr uint16_t kIconType = 1;
constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint16_t readU16(const unsigned char* p)
{
    // Little-endian: bytes 0x01, 0x02 give 0x0201.
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t readU32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)
           | (static_cast<uint32_t>(p[3]) << 24);
}

// One picture of the directory; a side stored as 0 means 256.
struct IconEntry {
    const unsigned char* record = nullptr;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int bitCount = 0;
    uint32_t offset = 0;
    uint32_t size = 0;

    bool isLargerThan(const IconEntry& other) const
    {
        // Sides are at most 256, so the area stays small: 256 x 256 = 65536.
        const unsigned int area = width * height;
        const unsigned int otherArea = other.width * other.height;
        // Equal areas fall back to bit count; on a full tie the earlier entry stays, since only a
        // strictly larger one replaces best.
        return area != otherArea ? area > otherArea : bitCount > other.bitCount;
    }
};

IconEntry readEntry(const unsigned char* record)
{
    IconEntry entry;
    entry.record = record;
    entry.width = record[0] == 0 ? 256 : record[0];
    entry.height = record[1] == 0 ? 256 : record[1];
    entry.bitCount = readU16(record + 6);
    entry.size = readU32(record + 8);
    entry.offset = readU32(record + 12);
    return entry;
}

bool isIconFile(const unsigned char* data, size_t length)
{
    // Needs a zero reserved word, type 1 and at least one picture; PNG, BMP and other files fail
    // this test and go to SDL2_image.
    return length >= kDirectorySize && readU16(data) == 0 && readU16(data + 2) == kIconType && readU16(data + 4) > 0;
}

std::optional<IconEntry> largestEntry(const unsigned char* data, size_t length, std::string& error)
{
    const size_t count = readU16(data + 4);
    // count is at most 65535, so count * 16 cannot overflow; 3 entries need 6 + 48 = 54 bytes.
    if (length < kDirectorySize + count * kEntrySize) {
        error = "its directory of " + std::to_string(count) + " pictures runs past the end";
        return std::nullopt;
    }
    // isIconFile already required a count above 0, so the first record is read without a check.
    IconEntry best = readEntry(data + kDirectorySize);
    for (size_t i = 1; i < count; ++i) {
        const IconEntry entry = readEntry(data + kDirectorySize + i * kEntrySize);
        if (entry.isLargerThan(best)) {
            best = entry;
        }
    }
    // Tested as size > length - offset after offset <= length, so offset + size never wraps;
    // offset 100 with size 50 needs a length of at least 150.
    if (best.size == 0 || best.offset > length || best.size > length - best.offset) {
        error = "its largest picture lies outside the file";
        return std::nullopt;
    }
    return best;
}

CCSurfacePtr decodePng(const unsigned char* data, size_t length, std::string& error)
{
    CCImage image;
    if (!image.initWithImageData(data, length, error)) {
        return nullptr;
    }
    const int width = static_cast<int>(image.getWidth());
    const int height = static_cast<int>(image.getHeight());
    CCSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    // Each source row is taken as 4 bytes per pixel of CCImage's data; the surface pitch can be
    // wider, so rows are copied one by one.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
                    image.getData().data() + static_cast<size_t>(y) * rowBytes, rowBytes);
    }
    return surface;
}

CCSurfacePtr loadWithSdlImage(const unsigned char* data, size_t length, std::string& error)
{
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(length));
    // A freesrc of 1 makes IMG_Load_RW close the stream whether loading succeeds or not.
    CCSurfacePtr surface(IMG_Load_RW(stream, 1));
    if (!surface) {
        error = IMG_GetError();
    }
    return surface;
}

// SDL2_image picks its own entry of a many-picture file: it gets a file of the chosen
// bitmap entry alone.
CCSurfacePtr decodeBitmapEntry(const unsigned char* data, const IconEntry& entry, std::string& error)
{
    // 22 zero bytes: the 6-byte header and one 16-byte record, with the entry's data appended
    // after them.
    std::vector<unsigned char> single(kDirectorySize + kEntrySize);
    single[2] = kIconType;
    single[4] = 1;
    // Copies the first 12 bytes of the record, everything but its data offset, which is rewritten
    // next.
    std::memcpy(single.data() + kDirectorySize, entry.record, kEntrySize - 4);
    // The data now follows the header directly: 6 + 16 = 22.
    const uint32_t offset = kDirectorySize + kEntrySize;
    for (int i = 0; i < 4; ++i) {
        // Writes 22 as little-endian into bytes 18 to 21.
        single[kDirectorySize + 12 + static_cast<size_t>(i)] = static_cast<unsigned char>(offset >> (8 * i));
    }
    single.insert(single.end(), data + entry.offset, data + entry.offset + entry.size);
    return loadWithSdlImage(single.data(), single.size(), error);
}

} // namespace

void CCSurfaceFree::operator()(SDL_Surface* surface) const
{
    SDL_FreeSurface(surface);
}

CCSurfacePtr ccLoadIcon(const unsigned char* data, size_t length, std::string& error)
{
    if (data == nullptr || length == 0) {
        error = "the file is empty";
        return nullptr;
    }
    // SDL_RWFromConstMem takes an int size, so longer data is refused before the cast.
    if (length > static_cast<size_t>(INT32_MAX)) {
        error = "the file is too large";
        return nullptr;
    }
    if (!isIconFile(data, length)) {
        return loadWithSdlImage(data, length, error);
    }
    const std::optional<IconEntry> entry = largestEntry(data, length, error);
    if (!entry) {
        return nullptr;
    }
    const unsigned char* picture = data + entry->offset;
    // Only data starting with the 8-byte PNG signature is decoded as PNG; anything shorter or
    // different is treated as a bitmap.
    const bool isPng = entry->size >= sizeof(kPngSignature) && std::memcmp(picture, kPngSignature, sizeof(kPngSignature)) == 0;
    return isPng ? decodePng(picture, entry->size, error) : decodeBitmapEntry(data, *entry, error);
}
