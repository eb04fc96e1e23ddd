// The mixer channels that effects play on, and how an effect ends.
//
// SDL_mixer fixes a sound's loop count when it starts, but an effect's loop may be
// turned off while it plays ("finish this pass, then end"). So every effect plays as
// an endless loop, and a tracker on the mixer's thread counts the bytes of each pass.
// When the effect must end after its pass, the tracker silences everything past the
// pass end and flags the channel; the main thread then halts it and reports it
// finished. Channels are handed out again only by the main thread, after that, so a
// finish can never be taken for a newer sound on the same channel.
//
// Main thread only (the trackers aside). Needs the audio device to be open.
#pragma once

#include <memory>
#include <vector>

struct Mix_Chunk;

class CCEffectChannels {
public:
    CCEffectChannels();
    ~CCEffectChannels();
    CCEffectChannels(const CCEffectChannels&) = delete;
    CCEffectChannels& operator=(const CCEffectChannels&) = delete;

    // The channel now playing `chunk`, or -1 (logged) when every channel is taken or
    // the mixer refuses.
    int play(Mix_Chunk* chunk, bool loop, float volume);
    // Ends the sound at once; the channel is free again and reports nothing.
    void halt(int channel);
    void pause(int channel);
    void resume(int channel);
    // Turning the loop off lets the pass that is playing end, then the sound finishes.
    void setLoop(int channel, bool loop);
    void setVolume(int channel, float volume);
    // The channels whose sound has ended since the last call; they are free again.
    std::vector<int> collectFinished();

private:
    struct Channel;

    // The mixer's per-channel effect hook that does the counting.
    static void trackPass(int channel, void* stream, int length, void* data);
    int freeChannel();
    bool isValid(int channel) const;

    std::vector<std::unique_ptr<Channel>> m_channels;
};
