// CCTextureCache: one texture per image file, loaded on first request and shared after.
// Keys are normalised full paths, so "data//a.png", "./data/a.png" and the absolute
// spelling of the same file all name one texture. Main thread only.
#pragma once

#include "base/CCObject.h"

#include <string>
#include <unordered_map>

class CCTexture2D;

class CCTextureCache : public CCObject {
public:
    static CCTextureCache* sharedTextureCache();
    // Drops the cache and every texture only it holds.
    static void purgeSharedTextureCache();

    ~CCTextureCache() override;

    // The texture of an image file, decoded on first use. Null (with a log line) when
    // the file is missing or is not a picture; a failure is not cached.
    CCTexture2D* addImage(const std::string& path);
    // The texture already loaded for this path, or null.
    CCTexture2D* textureForKey(const std::string& path) const;
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();

    // The key under which a path is cached.
    static std::string keyForPath(const std::string& path);

    // What a sheet or font whose image is missing shows instead: one opaque magenta
    // pixel, so every rectangle of it is a flat, visible box. Made on first use.
    CCTexture2D* placeholderTexture();

private:
    CCTextureCache() = default;

    std::unordered_map<std::string, CCTexture2D*> m_textures;
    CCTexture2D* m_placeholder = nullptr;
};
