/*
 * Manages a growing pool of mixer channels for effects, along with per-channel state shared with a
 * tracker callback on the mixer thread. play registers trackPass on a free channel and starts the
 * chunk as an endless loop. trackPass counts bytes per pass and, once the loop is off, silences
 * the tail and sets passEnded. collectFinished, run on the main thread, halts channels that are
 * flagged or no longer playing; busy is cleared only by halt, so that is how a channel becomes
 * free. Channel records sit behind unique_ptr so that their addresses, handed to the mixer, stay
 * put when the vector grows.
 */
#include "audio/CCEffectChannels.h"

#include "audio/CCAudioDevice.h"
#include "platform/CCEngineLog.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

constexpr int kFirstChannelCount = 16;
// Effects beyond this many at once are refused rather than growing without end.
constexpr int kMaxChannelCount = 256;

} // namespace

struct CCEffectChannels::Channel {
    // Main thread only.
    bool busy = false;
    // Set by the main thread while the channel is idle, read by the tracker.
    std::size_t passBytes = 0;
    // The tracker's own count; reset by the main thread while the channel is idle.
    std::size_t playedBytes = 0;
    // Written by the main thread (play, setLoop) and read by the tracker, so a loop change reaches
    // the mixer thread without a lock.
    std::atomic<bool> endAfterPass{false};
    // Set by the tracker once the last pass is done; the main thread reads it in collectFinished
    // and clears it only in play, before the channel starts.
    std::atomic<bool> passEnded{false};
};

// Runs on the mixer's thread for every piece of the channel's sound before it is
// mixed in. Signed 16-bit silence is all zero bytes.
void CCEffectChannels::trackPass(int, void* stream, int length, void* data)
{
    auto& channel = *static_cast<Channel*>(data);
    auto* bytes = static_cast<unsigned char*>(stream);
    const auto size = static_cast<std::size_t>(length);
    // After the final pass the channel keeps running until the main thread halts it, so every
    // later piece is silenced.
    if (channel.passEnded.load()) {
        std::memset(bytes, 0, size);
        return;
    }
    // Example: passBytes 1000, playedBytes 800 and a piece of 512 give leftInPass 200. Since 512
    // is not below 200, the pass ends inside this piece.
    const std::size_t leftInPass = channel.passBytes - channel.playedBytes;
    if (size < leftInPass) {
        channel.playedBytes += size;
        return;
    }
    if (channel.endAfterPass.load()) {
        // Only the bytes past the pass end are zeroed; in the example above, bytes 200..511.
        std::memset(bytes + leftInPass, 0, size - leftInPass);
        channel.passEnded.store(true);
        return;
    }
    // Wraps into the next pass. The modulo keeps the count right even when a piece spans several
    // short passes, e.g. passBytes 100, played 80 and a piece of 512 give (512 - 20) % 100 = 92.
    channel.playedBytes = (size - leftInPass) % channel.passBytes;
}

CCEffectChannels::CCEffectChannels() = default;

CCEffectChannels::~CCEffectChannels()
{
    for (int channel = 0; channel < static_cast<int>(m_channels.size()); ++channel) {
        // Each busy channel is halted so the mixer stops playing from it before the Channel
        // records the tracker reads are destroyed.
        halt(channel);
    }
}

int CCEffectChannels::play(Mix_Chunk* chunk, bool loop, float volume)
{
    // May grow the pool when every existing channel is busy.
    const int index = freeChannel();
    if (index < 0) {
        ccEngineLog("no free channel for another effect");
        return -1;
    }
    Channel& channel = *m_channels[static_cast<std::size_t>(index)];
    // The counters are set while the channel is still idle, before the tracker is registered on
    // it.
    channel.passBytes = chunk->alen;
    channel.playedBytes = 0;
    // A sound played once is just an endless loop told to end after its first pass.
    channel.endAfterPass.store(!loop);
    channel.passEnded.store(false);
    if (Mix_RegisterEffect(index, trackPass, nullptr, &channel) == 0) {
        ccEngineLog("cannot watch effect channel %d: %s", index, Mix_GetError());
        return -1;
    }
    Mix_Volume(index, ccMixerVolume(volume));
    // Loop count -1 plays the chunk endlessly; when it ends is decided by trackPass, not by the
    // mixer.
    if (Mix_PlayChannel(index, chunk, -1) < 0) {
        ccEngineLog("cannot play effect: %s", Mix_GetError());
        // Drops the tracker just registered so the still-idle channel carries no hook into its
        // next use.
        Mix_UnregisterAllEffects(index);
        return -1;
    }
    // Set only after the mixer accepted the sound, so every failed start leaves the channel free.
    channel.busy = true;
    return index;
}

void CCEffectChannels::halt(int channel)
{
    if (isValid(channel)) {
        Mix_HaltChannel(channel);
        m_channels[static_cast<std::size_t>(channel)]->busy = false;
    }
}

void CCEffectChannels::pause(int channel)
{
    if (isValid(channel)) {
        Mix_Pause(channel);
    }
}

void CCEffectChannels::resume(int channel)
{
    if (isValid(channel)) {
        Mix_Resume(channel);
    }
}

void CCEffectChannels::setLoop(int channel, bool loop)
{
    if (isValid(channel)) {
        m_channels[static_cast<std::size_t>(channel)]->endAfterPass.store(!loop);
    }
}

void CCEffectChannels::setVolume(int channel, float volume)
{
    if (isValid(channel)) {
        Mix_Volume(channel, ccMixerVolume(volume));
    }
}

std::vector<int> CCEffectChannels::collectFinished()
{
    std::vector<int> finished;
    for (int index = 0; index < static_cast<int>(m_channels.size()); ++index) {
        const Channel& channel = *m_channels[static_cast<std::size_t>(index)];
        // An "endless" mixer loop does end after some 65000 passes.
        if (channel.busy && (channel.passEnded.load() || Mix_Playing(index) == 0)) {
            // Halting clears busy, so each channel is reported once.
            halt(index);
            finished.push_back(index);
        }
    }
    return finished;
}

int CCEffectChannels::freeChannel()
{
    // The lowest idle index is reused first.
    const auto idle = std::find_if(m_channels.begin(), m_channels.end(), [](const auto& c) { return !c->busy; });
    if (idle != m_channels.end()) {
        return static_cast<int>(idle - m_channels.begin());
    }
    const int count = static_cast<int>(m_channels.size());
    // Growth doubles from a floor of 16 up to a cap of 256: 0 to 16, 16 to 32, and so on; at 256,
    // wanted equals count and no more are added.
    const int wanted = std::min(std::max(count * 2, kFirstChannelCount), kMaxChannelCount);
    if (wanted == count || Mix_AllocateChannels(wanted) != wanted) {
        return -1;
    }
    while (static_cast<int>(m_channels.size()) < wanted) {
        m_channels.push_back(std::make_unique<Channel>());
    }
    // The first new channel sits at the old count, e.g. growing from 16 to 32 hands out 16.
    return count;
}

bool CCEffectChannels::isValid(int channel) const
{
    // Only busy channels count as valid, so calls on a halted or finished channel do nothing.
    return channel >= 0 && channel < static_cast<int>(m_channels.size()) && m_channels[static_cast<std::size_t>(channel)]->busy;
}
