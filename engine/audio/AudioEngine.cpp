/*
 * Sound effects share one function-local state. The device is acquired the first time an effect is
 * played, and each effect gets an id from a counter and maps to a mixer channel. collectFinished
 * matches ended channels back to effect ids and queues them. update then removes those effects and
 * calls their finish callbacks. end stops everything, drops the cached chunks and the channel
 * object, and resets the device flags, so the next play acquires the device again.
 */
#include "audio/AudioEngine.h"

#include "audio/CCAudioDevice.h"
#include "audio/CCEffectChannels.h"
#include "audio/CCSoundChunkCache.h"

#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kNoChannel = -1;

struct Effect {
    std::string path;
    // kNoChannel once the effect has ended and waits for its report.
    int channel = kNoChannel;
    bool loop = false;
    bool paused = false;
    float volume = 1.0f;
    AudioEngine::FinishCallback callback;
};

// Everything the effects engine holds between calls.
struct EffectsState {
    // deviceAcquired records that acquiring was attempted and hasDevice that it succeeded. A
    // failed attempt is not retried until end resets both.
    bool deviceAcquired = false;
    bool hasDevice = false;
    std::unique_ptr<CCEffectChannels> channels;
    CCSoundChunkCache chunks;
    std::map<int, Effect> effects;
    // Ended effects in the order they ended, reported by the next update().
    std::vector<int> finished;
};

EffectsState& state()
{
    static EffectsState effectsState;
    return effectsState;
}

// Lives outside the state so ids stay unique across end().
int g_nextId = 0;

bool deviceReady()
{
    EffectsState& s = state();
    if (!s.deviceAcquired) {
        s.deviceAcquired = true;
        s.hasDevice = CCAudioDevice::acquire();
        // The channel object is created even when acquiring fails, but play2d returns before using
        // it in that case.
        s.channels = std::make_unique<CCEffectChannels>();
    }
    return s.hasDevice;
}

Effect* find(int audioID)
{
    auto& effects = state().effects;
    const auto found = effects.find(audioID);
    return found == effects.end() ? nullptr : &found->second;
}

// Effects whose sound has ended move to the report queue.
void collectFinished()
{
    EffectsState& s = state();
    if (!s.channels) {
        return;
    }
    // Each ended channel marks the first effect, in id order, that still names it.
    for (const int channel : s.channels->collectFinished()) {
        for (auto& [id, effect] : s.effects) {
            if (effect.channel == channel) {
                effect.channel = kNoChannel;
                s.finished.push_back(id);
                break;
            }
        }
    }
}

// Applies `action` to the channel of every playing effect, or of the one with `audioID`.
template <typename Action>
void forPlaying(std::optional<int> audioID, Action action)
{
    for (auto& [id, effect] : state().effects) {
        // Effects that have ended but not yet been reported hold kNoChannel and are skipped, so
        // changes aimed at them are ignored.
        if ((!audioID || *audioID == id) && effect.channel != kNoChannel) {
            action(*state().channels, effect);
        }
    }
}

void pauseEffect(CCEffectChannels& channels, Effect& effect)
{
    channels.pause(effect.channel);
    effect.paused = true;
}

void resumeEffect(CCEffectChannels& channels, Effect& effect)
{
    channels.resume(effect.channel);
    effect.paused = false;
}

void haltEffect(CCEffectChannels& channels, Effect& effect)
{
    channels.halt(effect.channel);
}

} // namespace

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume)
{
    // Once the counter reaches INT_MAX, no further ids are handed out.
    if (filePath.empty() || !deviceReady() || g_nextId == INT_MAX) {
        return INVALID_AUDIO_ID;
    }
    EffectsState& s = state();
    // Ended channels are collected first, so effects still naming a channel that play may hand out
    // again are marked ended beforehand.
    collectFinished();
    Mix_Chunk* chunk = s.chunks.chunkFor(filePath);
    const int channel = chunk ? s.channels->play(chunk, loop, volume) : kNoChannel;
    if (channel == kNoChannel) {
        return INVALID_AUDIO_ID;
    }
    const int id = g_nextId++;
    // The volume is stored clamped, and getVolume returns that clamped value.
    s.effects[id] = Effect{filePath, channel, loop, false, ccClampVolume(volume), {}};
    return id;
}

void AudioEngine::setLoop(int audioID, bool loop)
{
    forPlaying(audioID, [loop](CCEffectChannels& channels, Effect& effect) {
        channels.setLoop(effect.channel, loop);
        effect.loop = loop;
    });
}

bool AudioEngine::isLoop(int audioID)
{
    const Effect* effect = find(audioID);
    // Ended but unreported effects still answer here, because their entries remain until update.
    return effect && effect->loop;
}

void AudioEngine::setVolume(int audioID, float volume)
{
    forPlaying(audioID, [volume](CCEffectChannels& channels, Effect& effect) {
        channels.setVolume(effect.channel, volume);
        effect.volume = ccClampVolume(volume);
    });
}

float AudioEngine::getVolume(int audioID)
{
    const Effect* effect = find(audioID);
    return effect ? effect->volume : 0.0f;
}

void AudioEngine::pause(int audioID)
{
    forPlaying(audioID, pauseEffect);
}

void AudioEngine::pauseAll()
{
    forPlaying(std::nullopt, pauseEffect);
}

void AudioEngine::resume(int audioID)
{
    forPlaying(audioID, resumeEffect);
}

void AudioEngine::resumeAll()
{
    forPlaying(std::nullopt, resumeEffect);
}

void AudioEngine::stop(int audioID)
{
    forPlaying(audioID, haltEffect);
    // The entry is erased even if it already ended and was queued, so its callback is never
    // called.
    state().effects.erase(audioID);
}

void AudioEngine::stopAll()
{
    forPlaying(std::nullopt, haltEffect);
    state().effects.clear();
    // The queue is cleared as well, so no finish callbacks run for these effects.
    state().finished.clear();
}

void AudioEngine::setFinishCallback(int audioID, const FinishCallback& callback)
{
    if (Effect* effect = find(audioID)) {
        effect->callback = callback;
    }
}

AudioEngine::AudioState AudioEngine::getState(int audioID)
{
    const Effect* effect = find(audioID);
    if (!effect || effect->channel == kNoChannel) {
        // An ended but unreported effect reports ERROR, the same as an unknown id.
        return AudioState::ERROR;
    }
    return effect->paused ? AudioState::PAUSED : AudioState::PLAYING;
}

void AudioEngine::uncacheAll()
{
    stopAll();
    state().chunks.clear();
}

void AudioEngine::update()
{
    collectFinished();
    // Callbacks may play, stop or end effects, so the state is settled before any runs.
    std::vector<std::pair<int, Effect>> reports;
    // The queue is emptied before any callback runs, so effects that end during callbacks are
    // reported by the next update.
    for (const int id : std::exchange(state().finished, {})) {
        if (const auto found = state().effects.find(id); found != state().effects.end()) {
            // Each effect is moved out and erased before the callbacks, so a callback that stops
            // its own id finds nothing left to remove.
            reports.emplace_back(id, std::move(found->second));
            state().effects.erase(found);
        }
    }
    for (const auto& [id, effect] : reports) {
        if (effect.callback) {
            effect.callback(id, effect.path);
        }
    }
}

void AudioEngine::end()
{
    EffectsState& s = state();
    uncacheAll();
    s.channels.reset();
    // release is called whenever acquiring was attempted, whether or not it succeeded.
    if (s.deviceAcquired) {
        CCAudioDevice::release();
    }
    // Resetting the flags makes the next play acquire the device again. g_nextId keeps counting
    // across end.
    s.deviceAcquired = false;
    s.hasDevice = false;
}
