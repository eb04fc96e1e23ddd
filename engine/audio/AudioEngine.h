// AudioEngine: sound effects with ids, many at once, on SDL_mixer.
//
// Every effect gets an id that is never reused within a run. When an effect ends by
// itself (its last pass played out) its finish callback is called with its id and
// path, on the main thread, from update(), which the director calls once per frame;
// a stopped effect reports nothing. Turning a looping effect's loop off lets the pass
// that is playing end, then it finishes and reports. Decoded sounds are cached by
// path. Without an audio device play2d gives INVALID_AUDIO_ID and every other call
// does nothing.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>

class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;

    enum class AudioState { ERROR = -1, PLAYING = 1, PAUSED = 2 };

    using FinishCallback = std::function<void(int audioID, const std::string& filePath)>;

    // Starts the sound of `filePath` (through CCFileUtils) with a volume of 0..1; its
    // id, or INVALID_AUDIO_ID (logged) when it cannot be played.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f);

    static void setLoop(int audioID, bool loop);
    static bool isLoop(int audioID);
    static void setVolume(int audioID, float volume);
    // The volume last set, 0 for an unknown id.
    static float getVolume(int audioID);
    static void pause(int audioID);
    static void pauseAll();
    static void resume(int audioID);
    static void resumeAll();
    static void stop(int audioID);
    static void stopAll();
    // Replaces the callback of a playing (or finished but not yet reported) effect.
    static void setFinishCallback(int audioID, const FinishCallback& callback);
    // ERROR for an id that is unknown, stopped or finished.
    static AudioState getState(int audioID);

    // Stops every effect and frees every decoded sound.
    static void uncacheAll();
    // Delivers the finish callbacks of the effects that ended since the last call.
    static void update();
    // Stops everything and lets the audio device go; the next play starts afresh.
    static void end();
};
