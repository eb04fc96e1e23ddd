/*
 * Decodes effect sounds from CCFileUtils bytes into mixer chunks and keeps them by path. chunkFor
 * returns the cached chunk or decodes a new one, caching only successes, and clear frees every
 * chunk through the deleter.
 */
#include "audio/CCSoundChunkCache.h"

#include "platform/CCEngineLog.h"
#include "platform/CCFileUtils.h"

#include <SDL_mixer.h>

#include <climits>

namespace {

Mix_Chunk* decode(const std::string& path)
{
    const auto bytes = CCFileUtils::sharedFileUtils()->getFileData(path);
    // The size is passed to SDL as an int, so larger files are refused.
    if (!bytes || bytes->size() > INT_MAX) {
        ccEngineLog("cannot read sound %s", path.c_str());
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The second argument 1 has the mixer close the memory stream itself.
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        ccEngineLog("cannot decode sound %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    // An empty sound would make the mixer's loop spin without end.
    if (chunk->alen == 0) {
        ccEngineLog("sound %s holds no samples", path.c_str());
        Mix_FreeChunk(chunk);
        return nullptr;
    }
    return chunk;
}

} // namespace

void CCSoundChunkCache::ChunkDeleter::operator()(Mix_Chunk* chunk) const
{
    Mix_FreeChunk(chunk);
}

Mix_Chunk* CCSoundChunkCache::chunkFor(const std::string& path)
{
    if (const auto found = m_chunks.find(path); found != m_chunks.end()) {
        return found->second.get();
    }
    Mix_Chunk* chunk = decode(path);
    // Failures are not cached, so a bad path is read and logged again on every request.
    if (chunk) {
        m_chunks.emplace(path, chunk);
    }
    return chunk;
}

void CCSoundChunkCache::clear()
{
    m_chunks.clear();
}
