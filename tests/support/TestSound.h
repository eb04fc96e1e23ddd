// Short sounds for audio tests, written as 16-bit mono WAV files, and the polling
// helpers that wait for the mixer's real-time progress (the dummy driver plays in
// real time) without fixed sleeps.
#pragma once

#include "CleanRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace test_sound {

using namespace std::chrono_literals;

constexpr int kSampleRate = 22050;

// A WAV file holding a quiet tone of `durationMs` milliseconds.
std::string wavBytes(int durationMs);

// An MP3 file of `frames` silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz,
// 26 ms each): a frame header and nothing but zeros decodes as silence.
std::string mp3Bytes(int frames);

// Both engines on SDL's dummy driver; the clean run ends them after each test, so the
// next one starts from a closed device.
class AudioTest : public CleanRunTest {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    std::string sound(const std::string& name, int durationMs) const
    {
        return m_dir.write(name, wavBytes(durationMs)).string();
    }

    TempDir m_dir;
};

// Checks `done` about once per frame until it holds; false when the generous timeout
// passes first.
bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);

// The same with AudioEngine::update() before each check, as the director runs it.
bool updateUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);

// Keeps the frames coming for `duration`, for checks that something does not happen.
void updateFor(std::chrono::milliseconds duration);

} // namespace test_sound
