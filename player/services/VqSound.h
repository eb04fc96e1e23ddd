// VqSound: one playable instance of a sound model, as background music (one track at a
// time, through SimpleAudioEngine) or as an effect (many at once, each with an id,
// through AudioEngine). Every live sound stands in one list, so a screen or an object can
// pause, resume or stop the sounds it owns, or all of them.
//
// Play-and-forget callers set `autoDelete` right after construction: the sound then
// deletes itself on its first stop or finish. A sound whose play starts nothing (its
// mute flag is set, or the audio engine hands back no id) is retired as finished in the
// next frame, or by a stop before it, so forgotten sounds never pile up while muted or
// without a device.
//
// Main thread only; finish reports arrive from AudioEngine::update.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SimpleAudioEngine;
class VqModelSound;

class VqSound {
public:
    enum State { kStopped = 0, kPlaying = 1, kPaused = 2 };

    // `owner` is whatever made the sound (a scene object, a screen) or null; it only
    // selects sounds for the class-wide pause, resume and stop.
    VqSound(std::shared_ptr<VqModelSound> model, const void* owner);
    ~VqSound();
    VqSound(const VqSound&) = delete;
    VqSound& operator=(const VqSound&) = delete;

    // Plays as music or as an effect, unless the matching mute flag is set. Playing an
    // effect again restarts it: the earlier instance stops once the new one has started.
    void play(bool loop, bool music);
    void stop();
    bool isLoop() const;
    // Lets a looping effect end after the pass that is playing.
    void finishLoop();
    // Volume 0..1 of the playing instance; 0 when stopped.
    void setVolume(float volume);
    float getVolume() const;

    // A new auto-delete sound of `model`, played at once; the caller keeps no pointer.
    static void playAndForget(std::shared_ptr<VqModelSound> model, const void* owner, bool loop, bool music);

    // A null owner selects every sound.
    static void pauseAll(const void* owner);
    static void resumeAll(const void* owner);
    // With `deleteAll` false only auto-delete sounds die (they delete themselves when
    // stopped); sounds that objects own stay theirs, so callers pass false.
    static void stopAll(const void* owner, bool deleteAll);

    // Every live sound, in construction order.
    static const std::vector<VqSound*>& sounds();
    // The sound that plays as background music, or null.
    static VqSound* currentMusic();

    const std::shared_ptr<VqModelSound>& model() const { return m_model; }
    const void* owner() const { return m_owner; }
    int audioId() const { return m_audioId; }
    State state() const { return m_state; }

    bool autoDelete = false;
    // Called first by the destructor when set; a holder that captures itself in it must
    // clear it (or delete the sound) in its own destructor.
    std::function<void()> finishHook;

    // Whether `sound` is still live: a walk over a copy of `sounds()` asks before each
    // call, since an earlier stop or finish hook may have deleted it.
    static bool isAlive(const VqSound* sound);

private:
    // Moves every selected sound in state `from` to `to`, telling the audio engines.
    static void changeAll(const void* owner, State from, State to, void (*effect)(int audioId),
                          void (SimpleAudioEngine::*music)());
    bool muted(bool music) const;
    std::string filePath() const;
    void playMusic(bool loop);
    void playEffect(bool loop);
    void stopEffect();
    void stopMusic();
    void onFinished(int audioId);
    // Deletes the sound when `wasAutoDelete`; the caller kept and cleared the flag.
    void endAutoDelete(bool wasAutoDelete);
    void retireLater();
    static void retirePending();

    std::shared_ptr<VqModelSound> m_model;
    const void* m_owner = nullptr;
    int m_audioId = -1;
    State m_state = kStopped;
    bool m_musicLoop = false;
    // Set while a play that started nothing waits for the next frame's retirement.
    bool m_retiring = false;
};
