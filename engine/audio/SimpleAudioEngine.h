// SimpleAudioEngine: one background music track at a time, on SDL_mixer (mp3,
// WAV, ...). Without an audio device every call works silently and music counts as
// playing from play to stop, so callers that check right after playing go on as
// they would with sound.
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct _Mix_Music;

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* sharedEngine();
    // Stops the music, frees it and lets the audio device go.
    static void end();

    ~SimpleAudioEngine();
    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

    // Plays `path` (through CCFileUtils) from its start, replacing any music; a track
    // still loaded from the same path is not read again.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // With `releaseData` false the track stays loaded for the next play of its path.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True from a successful play until stop or the end of a track that does not
    // loop; a paused track still counts as playing.
    bool isBackgroundMusicPlaying() const;
    // 0..1; values outside are clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const;

private:
    SimpleAudioEngine();

    bool deviceReady();
    bool load(const std::string& path);
    void release();

    struct MusicDeleter {
        void operator()(_Mix_Music* music) const;
    };

    bool m_deviceAcquired = false;
    bool m_hasDevice = false;
    bool m_started = false;
    float m_volume = 1.0f;
    std::string m_path;
    // The mixer streams from these bytes while the track plays.
    std::vector<unsigned char> m_bytes;
    std::unique_ptr<_Mix_Music, MusicDeleter> m_music;
};
