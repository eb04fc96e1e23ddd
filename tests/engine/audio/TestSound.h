// Short sounds for audio tests, written as 16-bit mono WAV files, and the polling
// helpers that wait for the mixer's real-time progress (the dummy driver plays in
// real time) without fixed sleeps.
#pragma once

#include "TempDir.h"

#include <gtest/gtest.h>

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace test_sound {

using namespace std::chrono_literals;

constexpr int kSampleRate = 22050;

inline void appendLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

// A WAV file holding a quiet tone of `durationMs` milliseconds.
inline std::string wavBytes(int durationMs)
{
    const std::uint32_t samples = static_cast<std::uint32_t>(kSampleRate) * static_cast<std::uint32_t>(durationMs) / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::string wav = "RIFF";
    appendLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    appendLittleEndian(wav, 16, 4);
    appendLittleEndian(wav, 1, 2); // PCM
    appendLittleEndian(wav, 1, 2); // mono
    appendLittleEndian(wav, kSampleRate, 4);
    appendLittleEndian(wav, kSampleRate * 2, 4);
    appendLittleEndian(wav, 2, 2);
    appendLittleEndian(wav, 16, 2);
    wav += "data";
    appendLittleEndian(wav, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double tone = std::sin(2.0 * 3.14159265358979 * 440.0 * i / kSampleRate);
        appendLittleEndian(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(tone * 3000)), 2);
    }
    return wav;
}

// An MP3 file of `frames` silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz,
// 26 ms each): a frame header and nothing but zeros decodes as silence.
inline std::string mp3Bytes(int frames)
{
    const int frameBytes = 417;
    std::string frame(frameBytes, '\0');
    frame[0] = '\xff';
    frame[1] = '\xfb';
    frame[2] = '\x90';
    std::string mp3;
    for (int i = 0; i < frames; ++i) {
        mp3 += frame;
    }
    return mp3;
}

// Both engines on SDL's dummy driver, released after each test so the next one
// starts from a closed device.
class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override
    {
        AudioEngine::end();
        SimpleAudioEngine::end();
    }

    std::string sound(const std::string& name, int durationMs) const
    {
        return m_dir.write(name, wavBytes(durationMs)).string();
    }

    TempDir m_dir;
};

// Checks `done` about once per frame until it holds; false when the generous timeout
// passes first.
inline bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

// The same with AudioEngine::update() before each check, as the director runs it.
inline bool updateUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s)
{
    return pollUntil([&] {
        AudioEngine::update();
        return done();
    }, timeout);
}

// Keeps the frames coming for `duration`, for checks that something does not happen.
inline void updateFor(std::chrono::milliseconds duration)
{
    updateUntil([] { return false; }, duration);
}

} // namespace test_sound
