/*
 * Generates audio fixtures in memory and polls for conditions with short sleeps. The update
 * variants call AudioEngine::update on the calling thread between checks, and updateFor lets the
 * whole duration pass while doing so.
 */
#include "TestSound.h"

#include <cmath>
#include <cstdint>
#include <thread>

namespace test_sound {

namespace {

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

} // namespace

std::string wavBytes(int durationMs)
{
    // Sample count from duration: 100 ms gives 22050*100/1000 = 2205 samples and 4410 data bytes,
    // so the RIFF size field is 36 + 4410 = 4446.
    const std::uint32_t samples = static_cast<std::uint32_t>(kSampleRate) * static_cast<std::uint32_t>(durationMs) / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::string wav = "RIFF";
    appendLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    appendLittleEndian(wav, 16, 4);
    appendLittleEndian(wav, 1, 2); // PCM
    appendLittleEndian(wav, 1, 2); // mono
    appendLittleEndian(wav, kSampleRate, 4);
    // Byte rate and block align follow from one 16-bit channel: two bytes per sample.
    appendLittleEndian(wav, kSampleRate * 2, 4);
    appendLittleEndian(wav, 2, 2);
    appendLittleEndian(wav, 16, 2);
    wav += "data";
    appendLittleEndian(wav, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double tone = std::sin(2.0 * 3.14159265358979 * 440.0 * i / kSampleRate);
        // An amplitude of 3000 keeps the 440 Hz sine well below the 16-bit limit; the signed
        // sample is stored as its two's-complement bytes.
        appendLittleEndian(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(tone * 3000)), 2);
    }
    return wav;
}

std::string mp3Bytes(int frames)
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

bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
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

bool updateUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    return pollUntil([&] {
        AudioEngine::update();
        return done();
    }, timeout);
}

void updateFor(std::chrono::milliseconds duration)
{
    updateUntil([] { return false; }, duration);
}

} // namespace test_sound
