// Small PNG pictures written into a test's temporary directory (stb_image_write).
#pragma once

#include "TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

// RGBA bytes of a picture, rows from the top.
using RgbaPixels = std::vector<unsigned char>;

std::string encodePng(int width, int height, const RgbaPixels& rgba);

// A picture of one colour.
std::filesystem::path writeSolidPng(const TempDir& dir, const std::string& name, int width, int height,
                                    unsigned char r = 255, unsigned char g = 255, unsigned char b = 255,
                                    unsigned char a = 255);
