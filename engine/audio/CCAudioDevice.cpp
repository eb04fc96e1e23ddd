/*
 * Keeps one shared SDL_mixer output device alive for as long as it has users. The first acquire
 * starts the SDL audio subsystem, the mp3 decoder and the mixer, and the last release shuts them
 * down in reverse order. If opening fails, the state becomes Unavailable, and later acquirers get
 * false without another attempt until the count drops back to zero. Engine volumes in 0..1 are
 * also mapped onto the mixer's integer scale here.
 */
#include "audio/CCAudioDevice.h"

#include "platform/CCEngineLog.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

enum class DeviceState { Closed, Open, Unavailable };

int g_users = 0;
DeviceState g_state = DeviceState::Closed;
// Kept apart from the device state because a device that fails to open still leaves a started
// subsystem to shut down.
bool g_sdlAudioStarted = false;

void openDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ccEngineLog("no audio (%s); sound is off", SDL_GetError());
        g_state = DeviceState::Unavailable;
        return;
    }
    g_sdlAudioStarted = true;
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        ccEngineLog("no mp3 decoder (%s)", Mix_GetError());
    }
    // The sample format stays signed 16-bit (no format change allowed), so silence is
    // all zero bytes for the effect channels.
    const int allowedChanges = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames, nullptr, allowedChanges) != 0) {
        ccEngineLog("no audio device (%s); sound is off", Mix_GetError());
        g_state = DeviceState::Unavailable;
        return;
    }
    g_state = DeviceState::Open;
}

void closeDevice()
{
    // Only an opened mixer is closed; in the Unavailable state the subsystem below may still need
    // quitting.
    if (g_state == DeviceState::Open) {
        Mix_CloseAudio();
    }
    if (g_sdlAudioStarted) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_sdlAudioStarted = false;
    }
    g_state = DeviceState::Closed;
}

} // namespace

bool CCAudioDevice::acquire()
{
    // Post-increment: only the call that takes the count from 0 to 1 opens the device; later
    // callers just read the stored state.
    if (g_users++ == 0) {
        openDevice();
    }
    return g_state == DeviceState::Open;
}

void CCAudioDevice::release()
{
    // A release with no users left is ignored instead of driving the count negative.
    if (g_users > 0 && --g_users == 0) {
        closeDevice();
    }
}

float ccClampVolume(float volume)
{
    // A negated comparison, so NaN (which fails every comparison) maps to 0 along with negatives.
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return volume < 1.0f ? volume : 1.0f;
}

int ccMixerVolume(float volume)
{
    // Rounded to nearest on the 0..128 scale, e.g. 0.5 gives 64.
    return static_cast<int>(std::lround(ccClampVolume(volume) * MIX_MAX_VOLUME));
}
