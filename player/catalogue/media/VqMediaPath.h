// Where the media of a model lie: the model controller's data path, a fixed prefix per
// kind, the model id in decimal and the extension ("data/images/VqModelSprite_ID17.png").
#pragma once

#include <string>

namespace VqMediaKind {
constexpr const char* kImage = "/images/VqModelSprite_ID";
constexpr const char* kEffect = "/effects/VqModelSprite_ID";
constexpr const char* kSound = "/sounds/VqModelSound_ID";
constexpr const char* kFont = "/fonts/VqModelFont_ID";
constexpr const char* kAtlas = "/atlases/atlas_ID";
} // namespace VqMediaKind

std::string mediaPath(const char* prefix, unsigned modelId, const char* extension);
