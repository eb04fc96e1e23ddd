// The window icon's picture from the bytes of an icon file. An ".ico" file holds several
// pictures; the largest is taken. Its entry holds either a Windows bitmap (read through
// SDL2_image, which reads only such entries) or PNG data (icon writers use PNG for large
// sizes; decoded by CCImage). Data that is no icon file goes to SDL2_image as a picture of
// any format it knows. Depends on SDL2, SDL2_image and CCImage; needs no window.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct SDL_Surface;

struct CCSurfaceFree {
    void operator()(SDL_Surface* surface) const;
};
using CCSurfacePtr = std::unique_ptr<SDL_Surface, CCSurfaceFree>;

// The picture, or null with the reason in `error` (a directory that runs past the end of
// the file, an entry outside the file, data that is not a picture).
CCSurfacePtr ccLoadIcon(const unsigned char* data, size_t length, std::string& error);
