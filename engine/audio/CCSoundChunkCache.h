// Decoded effect sounds by path, so an effect played again is neither read nor
// decoded again. Files come through CCFileUtils; any format SDL_mixer decodes
// (WAV, mp3, ...) works. Needs the audio device to be open.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

class CCSoundChunkCache {
public:
    // The sound of `path`, or null (logged) when it cannot be read, cannot be
    // decoded or holds no samples.
    Mix_Chunk* chunkFor(const std::string& path);
    // Frees every sound; channels still playing one of them are halted by the mixer.
    void clear();

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks;
};
