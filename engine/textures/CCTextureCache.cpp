/*
 * Maps normalised absolute paths to textures decoded through CCImage. Each stored texture is
 * released when its entry is removed or the cache is destroyed. A failed load is not stored, so
 * each addImage for that path tries again. The shared instance is made on first use, and its 1x1
 * magenta placeholder is built on first request.
 */
#include "textures/CCTextureCache.h"

#include "platform/CCEngineLog.h"
#include "platform/CCFileUtils.h"
#include "textures/CCImage.h"
#include "textures/CCTexture2D.h"

#include <filesystem>
#include <system_error>

namespace {

// Returned by reference so purgeSharedTextureCache hands releaseHeld the stored slot itself.
CCTextureCache*& instance()
{
    static CCTextureCache* cache = nullptr;
    return cache;
}

CCTexture2D* loadTexture(const std::string& path)
{
    const auto bytes = CCFileUtils::sharedFileUtils()->getFileData(path);
    if (!bytes) {
        ccEngineLog("CCTextureCache: cannot read image %s", path.c_str());
        return nullptr;
    }
    CCImage image;
    std::string error;
    if (!image.initWithImageData(bytes->data(), bytes->size(), error)) {
        ccEngineLog("CCTextureCache: cannot decode image %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // If init fails, the texture is released here; on success addImage stores it.
    auto* texture = new CCTexture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    return texture;
}

} // namespace

CCTextureCache* CCTextureCache::sharedTextureCache()
{
    if (!instance()) {
        instance() = new CCTextureCache();
    }
    return instance();
}

void CCTextureCache::purgeSharedTextureCache()
{
    releaseHeld(instance());
}

CCTextureCache::~CCTextureCache()
{
    removeAllTextures();
    releaseHeld(m_placeholder);
}

CCTexture2D* CCTextureCache::placeholderTexture()
{
    if (m_placeholder == nullptr) {
        const unsigned char magenta[] = {255, 0, 255, 255};
        m_placeholder = new CCTexture2D();
        // Always in range at 1x1; the pixel is opaque, so premultiplied and straight forms are the
        // same.
        m_placeholder->initWithData(magenta, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1));
    }
    return m_placeholder;
}

std::string CCTextureCache::keyForPath(const std::string& path)
{
    const std::string full = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    std::error_code error;
    // If absolute() fails, the full path is normalised as it is. lexically_normal never reads the
    // disk: "data/./a.png" becomes "data/a.png", but two symlinks to one file stay two keys.
    std::filesystem::path absolute = std::filesystem::absolute(full, error);
    if (error) {
        absolute = full;
    }
    return absolute.lexically_normal().string();
}

CCTexture2D* CCTextureCache::addImage(const std::string& path)
{
    const std::string key = keyForPath(path);
    const auto found = m_textures.find(key);
    if (found != m_textures.end()) {
        return found->second;
    }
    // The original path is loaded; the key serves only for lookup.
    CCTexture2D* texture = loadTexture(path);
    if (texture) {
        m_textures.emplace(key, texture);
    }
    return texture;
}

CCTexture2D* CCTextureCache::textureForKey(const std::string& path) const
{
    const auto found = m_textures.find(keyForPath(path));
    return found == m_textures.end() ? nullptr : found->second;
}

void CCTextureCache::removeTexture(CCTexture2D* texture)
{
    // addImage stores a new texture per key, so the first match is the only one.
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            m_textures.erase(it);
            return;
        }
    }
}

void CCTextureCache::removeTextureForKey(const std::string& path)
{
    const auto found = m_textures.find(keyForPath(path));
    if (found != m_textures.end()) {
        found->second->release();
        m_textures.erase(found);
    }
}

void CCTextureCache::removeAllTextures()
{
    // Releases every stored texture before the map is emptied.
    for (auto& entry : m_textures) {
        entry.second->release();
    }
    m_textures.clear();
}
