/*
 * Checks the background-music singleton from SimpleAudioEngine::sharedEngine() on SDL's dummy
 * driver. isBackgroundMusicPlaying must be true from play until stop or until a non-looping track
 * ends, and pausing does not clear it. A new track replaces the old one, an unplayable file leaves
 * nothing playing, and the volume is clamped to the 0 to 1 range and kept across tracks.
 */
#include "audio/SimpleAudioEngine.h"

#include "TestSound.h"

using namespace test_sound;

namespace {

class SimpleAudioEngineTest : public AudioTest {
protected:
    // Fetched on each call; the base TearDown ends the engine, so each test starts fresh.
    static SimpleAudioEngine* music() { return SimpleAudioEngine::sharedEngine(); }
};

TEST_F(SimpleAudioEngineTest, PlayingFromPlayUntilStop)
{
    const std::string track = sound("track.wav", 3000);
    music()->playBackgroundMusic(track, true);
    EXPECT_TRUE(music()->isBackgroundMusicPlaying());
    music()->pauseBackgroundMusic();
    // Paused music still counts as playing.
    EXPECT_TRUE(music()->isBackgroundMusicPlaying());
    music()->resumeBackgroundMusic();
    // false keeps the track's data and true releases it; playing again must work after either.
    music()->stopBackgroundMusic(false);
    EXPECT_FALSE(music()->isBackgroundMusicPlaying());

    // Kept data plays again; released data is read again.
    music()->playBackgroundMusic(track, true);
    EXPECT_TRUE(music()->isBackgroundMusicPlaying());
    music()->stopBackgroundMusic(true);
    EXPECT_FALSE(music()->isBackgroundMusicPlaying());
    music()->playBackgroundMusic(track, false);
    EXPECT_TRUE(music()->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, NewTrackReplacesTheOld)
{
    music()->playBackgroundMusic(sound("first.wav", 3000), true);
    music()->playBackgroundMusic(sound("second.wav", 3000), true);
    EXPECT_TRUE(music()->isBackgroundMusicPlaying());
    music()->stopBackgroundMusic(true);
    EXPECT_FALSE(music()->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, TrackThatDoesNotLoopEndsByItself)
{
    const std::string tracks[] = {sound("short.wav", 100), m_dir.write("short.mp3", mp3Bytes(4)).string()};
    for (const std::string& track : tracks) {
        music()->playBackgroundMusic(track, false);
        EXPECT_TRUE(music()->isBackgroundMusicPlaying()) << track;
        // pollUntil gives the 100 ms WAV and the four-frame MP3 up to 10 s to end by themselves.
        EXPECT_TRUE(pollUntil([] { return !music()->isBackgroundMusicPlaying(); })) << track;
    }
}

TEST_F(SimpleAudioEngineTest, UnplayableTrackDoesNotPlay)
{
    const std::string cases[] = {
        (m_dir.path() / "missing.mp3").string(),
        m_dir.write("garbage.mp3", "not a sound").string(),
    };
    for (const std::string& path : cases) {
        // A good looping track plays first, so the check shows that a failed play also stops what
        // was playing.
        music()->playBackgroundMusic(sound("good.wav", 3000), true);
        music()->playBackgroundMusic(path, true);
        EXPECT_FALSE(music()->isBackgroundMusicPlaying()) << path;
    }
}

TEST_F(SimpleAudioEngineTest, VolumeIsClampedAndOutlivesTracks)
{
    // Traced: 3.0 clamps to 1.0 and -2.0 to 0.0; the volume is set before play and read after the
    // new track starts.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {3.0f, 1.0f}, {-2.0f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& [set, expected] : cases) {
        music()->setBackgroundMusicVolume(set);
        music()->playBackgroundMusic(sound("track.wav", 200), false);
        EXPECT_EQ(music()->getBackgroundMusicVolume(), expected) << set;
    }
}

} // namespace
