// With no audio device at all, both engines answer every call and stay silent.
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"

#include "TestSound.h"

using namespace test_sound;

namespace {

// Points SDL at a driver name that does not exist, so opening a device fails.
class AudioWithoutDeviceTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    void TearDown() override
    {
        // The engines are ended first, then the dummy driver is restored for the tests that
        // follow.
        AudioTest::TearDown();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(AudioWithoutDeviceTest, EffectsGiveInvalidIdsAndEveryCallIsHarmless)
{
    const std::string path = sound("effect.wav", 100);
    // Even a good file asked to loop gets no id without a device.
    const int id = AudioEngine::play2d(path, true);
    EXPECT_EQ(id, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setLoop(id, false);
    AudioEngine::setVolume(id, 0.5f);
    // The callback must never run, not even from the update() below.
    AudioEngine::setFinishCallback(id, [](int, const std::string&) { FAIL(); });
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    AudioEngine::stopAll();
    AudioEngine::uncacheAll();
    AudioEngine::update();
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::ERROR);
}

// Music still counts as playing from play until stop without a device, and keeps its volume.
TEST_F(AudioWithoutDeviceTest, MusicCountsAsPlayingFromPlayUntilStop)
{
    SimpleAudioEngine* music = SimpleAudioEngine::sharedEngine();
    music->setBackgroundMusicVolume(0.5f);
    music->playBackgroundMusic(sound("track.wav", 100), true);
    EXPECT_TRUE(music->isBackgroundMusicPlaying());
    music->pauseBackgroundMusic();
    music->resumeBackgroundMusic();
    EXPECT_EQ(music->getBackgroundMusicVolume(), 0.5f);
    music->stopBackgroundMusic(true);
    EXPECT_FALSE(music->isBackgroundMusicPlaying());
}

// Once a device is there again, sound comes back.
TEST_F(AudioWithoutDeviceTest, DeviceIsTriedAgainAfterEnd)
{
    EXPECT_EQ(AudioEngine::play2d(sound("effect.wav", 100)), AudioEngine::INVALID_AUDIO_ID);
    // end() drops the failed device state, so the next play2d, with the dummy driver now set, must
    // open a device and return an id.
    AudioEngine::end();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(AudioEngine::play2d(sound("effect.wav", 100)), AudioEngine::INVALID_AUDIO_ID);
}

} // namespace
