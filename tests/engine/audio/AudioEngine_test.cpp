/*
 * Checks AudioEngine's effect lifecycle on SDL's dummy driver: ids from play2d, states, loop and
 * volume per effect, and finish callbacks. Reports reach the test only through watch(), which
 * appends a FinishReport for each callback. They are collected by updateUntilReports(), which
 * raises m_insideUpdate around each AudioEngine::update() call so a report records whether it came
 * from inside update. Waits follow real playback time through pollUntil, updateUntil and
 * updateFor. Checks that something does not happen run updateFor for a span several times a
 * sound's length.
 */
#include "audio/AudioEngine.h"

#include "TestSound.h"

#include <cmath>
#include <thread>
#include <vector>

using namespace test_sound;

namespace {

// What one finish callback saw.
struct FinishReport {
    // Stays INVALID_AUDIO_ID unless a callback filled it in.
    int id = AudioEngine::INVALID_AUDIO_ID;
    std::string path;
    // The thread and insideUpdate fields let a test prove the callback ran on the calling thread,
    // inside update().
    std::thread::id thread;
    bool insideUpdate = false;
};

class AudioEngineTest : public AudioTest {
protected:
    // Each test gets an 80 ms sound that ends within a few frames of polling and a 3000 ms one
    // that keeps playing through a test's checks.
    void SetUp() override
    {
        AudioTest::SetUp();
        m_short = sound("short.wav", 80);
        m_long = sound("long.wav", 3000);
    }

    // Records every finish report of `id`.
    void watch(int id)
    {
        // The lambda captures this; the base TearDown ends the engine before the fixture is
        // destroyed, so no callback can outlive m_reports.
        AudioEngine::setFinishCallback(id, [this](int finishedId, const std::string& path) {
            m_reports.push_back({finishedId, path, std::this_thread::get_id(), m_insideUpdate});
        });
    }

    // False when pollUntil's 10 s timeout passes before `count` reports arrive.
    bool updateUntilReports(std::size_t count)
    {
        return pollUntil([&] {
            m_insideUpdate = true;
            AudioEngine::update();
            m_insideUpdate = false;
            return m_reports.size() >= count;
        });
    }

    std::string m_short;
    std::string m_long;
    std::vector<FinishReport> m_reports;
    // True only during the update() call made by updateUntilReports; updateFor and updateUntil
    // leave it false, so a report from those would carry false.
    bool m_insideUpdate = false;
};

TEST_F(AudioEngineTest, FinishIsReportedOnlyFromUpdateOnTheCallingThread)
{
    // One WAV and one MP3 built from four mp3Bytes frames, so both decoders are covered.
    const std::string files[] = {m_short, m_dir.write("short.mp3", mp3Bytes(4)).string()};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Clears the first file's report so the size checks see only the current file's.
        m_reports.clear();
        const int id = AudioEngine::play2d(file);
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::PLAYING);
        // Registered after play2d: the test relies on a finish being reported only from update(),
        // so no report can be lost before this line.
        watch(id);

        ASSERT_TRUE(updateUntilReports(1));
        ASSERT_EQ(m_reports.size(), 1u);
        EXPECT_EQ(m_reports[0].id, id);
        EXPECT_EQ(m_reports[0].path, file);
        EXPECT_EQ(m_reports[0].thread, std::this_thread::get_id());
        EXPECT_TRUE(m_reports[0].insideUpdate);

        // A finished effect is gone: stopping or asking it is harmless.
        EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::ERROR);
        // The finished id must accept stop without effect; the 100 ms of updates then confirm no
        // second report comes.
        AudioEngine::stop(id);
        updateFor(100ms);
        EXPECT_EQ(m_reports.size(), 1u);
    }
}

// Each round plays three effects, stops the last, waits for the middle one to play out and calls
// end(); ids must keep rising across end() and start at zero or above.
TEST_F(AudioEngineTest, IdsIncreaseAndAreNeverReused)
{
    std::vector<int> ids;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3; ++i) {
            ids.push_back(AudioEngine::play2d(m_short));
        }
        AudioEngine::stop(ids.back());
        const int lastId = ids.back();
        // Waits on lastId - 1, the middle effect when ids are handed out one apart, which reaches
        // ERROR only by playing to its end.
        ASSERT_TRUE(updateUntil([&] { return AudioEngine::getState(lastId - 1) == AudioEngine::AudioState::ERROR; }));
        AudioEngine::end();
    }
    for (std::size_t i = 1; i < ids.size(); ++i) {
        EXPECT_GT(ids[i], ids[i - 1]);
    }
    EXPECT_GE(ids.front(), 0);
}

TEST_F(AudioEngineTest, LoopingEffectFinishesAfterItsLoopIsTurnedOff)
{
    const int looping = AudioEngine::play2d(m_short, true);
    const int madeLooping = AudioEngine::play2d(m_short, false);
    // Turning the loop on after play2d must act like asking for it in play2d.
    AudioEngine::setLoop(madeLooping, true);
    watch(looping);
    watch(madeLooping);
    EXPECT_TRUE(AudioEngine::isLoop(looping));
    EXPECT_TRUE(AudioEngine::isLoop(madeLooping));

    // 500 ms is over six passes of the 80 ms sound, so a loop flag that was ignored would already
    // have produced reports.
    updateFor(500ms); // several passes
    EXPECT_TRUE(m_reports.empty());
    EXPECT_EQ(AudioEngine::getState(looping), AudioEngine::AudioState::PLAYING);

    // Only `looping` loses its loop, so it alone finishes; madeLooping must still be playing
    // afterwards.
    AudioEngine::setLoop(looping, false);
    EXPECT_FALSE(AudioEngine::isLoop(looping));
    ASSERT_TRUE(updateUntilReports(1));
    EXPECT_EQ(m_reports[0].id, looping);
    EXPECT_EQ(AudioEngine::getState(madeLooping), AudioEngine::AudioState::PLAYING);
}

TEST_F(AudioEngineTest, StoppedEffectsNeverReport)
{
    struct Case {
        const char* name;
        void (*stop)(int id);
    };
    // The three ways to stop an effect, each run against the same pair of fresh effects.
    const Case cases[] = {
        {"stop", [](int id) { AudioEngine::stop(id); }},
        {"stopAll", [](int) { AudioEngine::stopAll(); }},
        {"uncacheAll", [](int) { AudioEngine::uncacheAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_reports.clear();
        const int playing = AudioEngine::play2d(m_short);
        const int looping = AudioEngine::play2d(m_short, true);
        watch(playing);
        watch(looping);
        // With its loop off, `looping` would finish within the 400 ms window if the stop below did
        // not hold.
        AudioEngine::setLoop(looping, false);
        c.stop(playing);
        c.stop(looping);
        updateFor(400ms);
        EXPECT_TRUE(m_reports.empty());
        EXPECT_EQ(AudioEngine::getState(playing), AudioEngine::AudioState::ERROR);
    }
}

// Effects that ended while only play2d ran keep their report pending until update(); stopping one
// in that window must drop its report while the other is still delivered.
TEST_F(AudioEngineTest, StopDropsAReportWaitingForTheNextUpdate)
{
    const int stopped = AudioEngine::play2d(m_short);
    const int kept = AudioEngine::play2d(m_short);
    watch(stopped);
    watch(kept);
    // Playing takes in ended effects without reporting them: the reports wait for update().
    const std::string tick = sound("tick.wav", 10);
    // Polls without update(), calling play2d on a 10 ms sound each time, until both effects read
    // ERROR.
    ASSERT_TRUE(pollUntil([&] {
        AudioEngine::play2d(tick);
        return AudioEngine::getState(stopped) == AudioEngine::AudioState::ERROR
            && AudioEngine::getState(kept) == AudioEngine::AudioState::ERROR;
    }));
    EXPECT_TRUE(m_reports.empty());

    AudioEngine::stop(stopped);
    // After the one report, 100 ms more of updates show that the stopped effect never reports
    // late.
    ASSERT_TRUE(updateUntilReports(1));
    updateFor(100ms);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].id, kept);
}

TEST_F(AudioEngineTest, PausedEffectDoesNotFinishUntilResumed)
{
    struct Case {
        const char* name;
        void (*pause)(int id);
        void (*resume)(int id);
    };
    // Pausing and resuming by id and for all effects must behave alike.
    const Case cases[] = {
        {"by id", [](int id) { AudioEngine::pause(id); }, [](int id) { AudioEngine::resume(id); }},
        {"all", [](int) { AudioEngine::pauseAll(); }, [](int) { AudioEngine::resumeAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_reports.clear();
        // Long enough that a busy machine cannot play it out between play and pause.
        const std::string path = sound("paused.wav", 1500);
        const int id = AudioEngine::play2d(path);
        watch(id);
        c.pause(id);
        EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::PAUSED);
        // 600 ms of updates while paused: none may report even though a running 1500 ms sound
        // would be well underway.
        updateFor(600ms);
        EXPECT_TRUE(m_reports.empty());

        c.resume(id);
        // Resume returns the effect to PLAYING, and it must then play out and report.
        EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::PLAYING);
        ASSERT_TRUE(updateUntilReports(1));
        EXPECT_EQ(m_reports[0].id, id);
    }
}

TEST_F(AudioEngineTest, VolumeIsClampedAndKeptPerEffect)
{
    struct Case {
        float set;
        float expected;
    };
    // Traced: 2.0 clamps to 1.0, -1.0 to 0.0, and NaN reads as 0.0.
    const Case cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    // A looping 0.25 effect that must keep its own volume while the others are set and changed.
    const int other = AudioEngine::play2d(m_long, true, 0.25f);
    EXPECT_EQ(AudioEngine::getVolume(other), 0.25f);
    for (const Case& c : cases) {
        const int id = AudioEngine::play2d(m_long, false, c.set);
        EXPECT_EQ(AudioEngine::getVolume(id), c.expected) << c.set;
        AudioEngine::setVolume(id, 0.75f);
        EXPECT_EQ(AudioEngine::getVolume(id), 0.75f);
    }
    EXPECT_EQ(AudioEngine::getVolume(other), 0.25f);
    // An invalid id reads volume 0.
    EXPECT_EQ(AudioEngine::getVolume(AudioEngine::INVALID_AUDIO_ID), 0.0f);
}

TEST_F(AudioEngineTest, UnplayableFilesGiveAnInvalidId)
{
    // An empty path, a missing file, a RIFF file nothing can decode, a WAV of zero samples
    // (wavBytes(0) writes only the header, with a data size of 0) and a directory.
    const std::string cases[] = {
        "",
        (m_dir.path() / "missing.wav").string(),
        m_dir.write("garbage.wav", "RIFF but nothing a decoder can use").string(),
        m_dir.write("silent.wav", wavBytes(0)).string(),
        m_dir.path().string(),
    };
    for (const std::string& path : cases) {
        EXPECT_EQ(AudioEngine::play2d(path), AudioEngine::INVALID_AUDIO_ID) << path;
    }
    // Every call on the invalid id must be a no-op; the callback fails the test if it is ever run.
    const int invalid = AudioEngine::INVALID_AUDIO_ID;
    AudioEngine::setLoop(invalid, true);
    AudioEngine::setVolume(invalid, 1.0f);
    AudioEngine::pause(invalid);
    AudioEngine::resume(invalid);
    AudioEngine::stop(invalid);
    AudioEngine::setFinishCallback(invalid, [](int, const std::string&) { FAIL(); });
    EXPECT_FALSE(AudioEngine::isLoop(invalid));
    EXPECT_EQ(AudioEngine::getState(invalid), AudioEngine::AudioState::ERROR);
    EXPECT_NE(AudioEngine::play2d(m_short), invalid) << "a good file still plays afterwards";
}

TEST_F(AudioEngineTest, ManyEffectsPlayAtOnce)
{
    std::vector<int> ids;
    // Forty 3000 ms effects at once; each must get a valid id and be PLAYING.
    for (int i = 0; i < 40; ++i) {
        ids.push_back(AudioEngine::play2d(m_long));
        ASSERT_NE(ids.back(), AudioEngine::INVALID_AUDIO_ID) << i;
    }
    for (const int id : ids) {
        EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::PLAYING);
    }
    AudioEngine::stopAll();
    // stopAll takes effect at once: the state reads ERROR with no update() in between.
    EXPECT_EQ(AudioEngine::getState(ids.front()), AudioEngine::AudioState::ERROR);
}

TEST_F(AudioEngineTest, CallbacksMayPlayAndStopEffects)
{
    int second = AudioEngine::INVALID_AUDIO_ID;
    const int first = AudioEngine::play2d(m_short);
    const int stoppedByCallback = AudioEngine::play2d(m_long);
    watch(stoppedByCallback);
    // The callback for `first` stops the long effect, plays `second` and watches it, all from
    // inside update().
    AudioEngine::setFinishCallback(first, [&](int, const std::string&) {
        AudioEngine::stop(stoppedByCallback);
        second = AudioEngine::play2d(m_short);
        watch(second);
    });
    ASSERT_TRUE(updateUntilReports(1));
    ASSERT_EQ(m_reports.size(), 1u);
    // The only report expected is that of `second`, an effect started from inside a callback; its
    // id must still be higher than earlier ones.
    EXPECT_EQ(m_reports[0].id, second);
    EXPECT_GT(second, stoppedByCallback);
}

} // namespace
