/*
 * Plays one background track through SDL_mixer from a lazily created singleton. The first play
 * acquires the shared device, then loads the file's bytes into memory and keeps the decoded music
 * together with those bytes for reuse by path. m_started records a play that succeeded, or was
 * skipped for lack of a device, and stop clears it. isBackgroundMusicPlaying combines that flag
 * with the mixer's own state.
 */
#include "audio/SimpleAudioEngine.h"

#include "audio/CCAudioDevice.h"
#include "platform/CCEngineLog.h"
#include "platform/CCFileUtils.h"

#include <SDL_mixer.h>

#include <climits>

namespace {

std::unique_ptr<SimpleAudioEngine>& sharedInstance()
{
    // Destroyed by end() or at program exit; destruction frees the music and gives back the device
    // share.
    static std::unique_ptr<SimpleAudioEngine> engine;
    return engine;
}

} // namespace

void SimpleAudioEngine::MusicDeleter::operator()(_Mix_Music* music) const
{
    Mix_FreeMusic(music);
}

SimpleAudioEngine::SimpleAudioEngine() = default;

SimpleAudioEngine::~SimpleAudioEngine()
{
    release();
    // The device is released only if deviceReady acquired it, which keeps the device's user count
    // balanced.
    if (m_deviceAcquired) {
        CCAudioDevice::release();
    }
}

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    auto& engine = sharedInstance();
    if (!engine) {
        engine.reset(new SimpleAudioEngine());
    }
    return engine.get();
}

void SimpleAudioEngine::end()
{
    sharedInstance().reset();
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    // Cleared first so a failed load or play leaves the music counted as not playing.
    m_started = false;
    if (!deviceReady()) {
        // Without a device, a play counts as started, so callers see music playing until stop.
        m_started = true;
        return;
    }
    // The old track stops first, even when the same path is reused without reloading, so play
    // always starts from the beginning.
    Mix_HaltMusic();
    if (!load(path)) {
        return;
    }
    Mix_VolumeMusic(ccMixerVolume(m_volume));
    // The mixer plays a track once for a count of 1, and for ever for -1.
    if (Mix_PlayMusic(m_music.get(), loop ? -1 : 1) != 0) {
        ccEngineLog("cannot play music %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    m_started = true;
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData)
{
    m_started = false;
    // A false m_hasDevice means the mixer was never opened, so mixer calls are skipped.
    if (m_hasDevice) {
        Mix_HaltMusic();
    }
    if (releaseData) {
        release();
    }
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    if (m_hasDevice) {
        Mix_PauseMusic();
    }
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    if (m_hasDevice) {
        Mix_ResumeMusic();
    }
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const
{
    // Without a device only m_started counts; with one, a non-looping track that has ended reads
    // false.
    return m_started && (!m_hasDevice || Mix_PlayingMusic() != 0);
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    m_volume = ccClampVolume(volume);
    if (m_hasDevice) {
        Mix_VolumeMusic(ccMixerVolume(m_volume));
    }
}

float SimpleAudioEngine::getBackgroundMusicVolume() const
{
    return m_volume;
}

bool SimpleAudioEngine::deviceReady()
{
    // Only the first call asks for the device, and a failed acquire is not retried; the acquire is
    // still balanced by the destructor.
    if (!m_deviceAcquired) {
        m_deviceAcquired = true;
        m_hasDevice = CCAudioDevice::acquire();
    }
    return m_hasDevice;
}

bool SimpleAudioEngine::load(const std::string& path)
{
    // The same path with music still loaded skips the read and the decode.
    if (m_music && path == m_path) {
        return true;
    }
    release();
    auto bytes = CCFileUtils::sharedFileUtils()->getFileData(path);
    if (!bytes || bytes->size() > INT_MAX) {
        ccEngineLog("cannot read music %s", path.c_str());
        return false;
    }
    m_bytes = std::move(*bytes);
    SDL_RWops* source = SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size()));
    m_music.reset(source ? Mix_LoadMUS_RW(source, 1) : nullptr);
    if (!m_music) {
        ccEngineLog("cannot decode music %s: %s", path.c_str(), Mix_GetError());
        release();
        return false;
    }
    m_path = path;
    return true;
}

void SimpleAudioEngine::release()
{
    // The music is freed before its bytes, because the mixer reads from them while the music
    // exists.
    m_music.reset();
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_path.clear();
}
