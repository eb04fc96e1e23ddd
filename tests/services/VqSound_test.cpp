// Sounds on SDL's dummy driver: restarts, music hand-over, loops that finish, pause and
// resume by owner, stop-all with and without delete, and forgotten sounds that never
// started being retired, in the next frame or by a stop-all, instead of piling up.
#include "SoundTestSupport.h"

#include "services/VqPSettingsController.h"
#include "services/VqSound.h"

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"

#include <gtest/gtest.h>


namespace sound_test {
namespace {

using namespace std::chrono_literals;

// Makes a heap sound that deletes itself when it ends, so the test never frees it and checks its
// end with VqSound::isAlive.
VqSound* forgotten(const std::shared_ptr<VqModelSound>& model, const void* owner = nullptr)
{
    auto* sound = new VqSound(model, owner);
    sound->autoDelete = true;
    return sound;
}

using SoundPlayTest = SoundTest;

TEST_F(SoundPlayTest, PlayingAnEffectAgainRestartsItUnderANewId)
{
    // The first play must yield a real engine id, so a later different id shows a new instance was
    // started.
    VqSound sound(soundOf(2000), nullptr);
    sound.play(false, false);
    const int first = sound.audioId();
    ASSERT_NE(first, -1);

    sound.play(false, false);
    EXPECT_NE(sound.audioId(), first);
    EXPECT_NE(sound.audioId(), -1);
    EXPECT_EQ(sound.state(), VqSound::kPlaying);
    // The engine reports ERROR for an id it no longer knows, which shows the first instance was
    // stopped rather than left running.
    EXPECT_EQ(AudioEngine::getState(first), AudioEngine::AudioState::ERROR) << "the earlier instance stopped";
}

TEST_F(SoundPlayTest, ASecondMusicStopsTheFirstAndDeletesItWhenAutoDelete)
{
    // The first music loops and deletes itself. Starting another sound as music stops and deletes
    // it, and the new one becomes current with its own loop flag off.
    VqSound* first = forgotten(soundOf(2000));
    first->play(true, true);
    EXPECT_EQ(VqSound::currentMusic(), first);

    VqSound second(soundOf(2000), nullptr);
    second.play(false, true);
    EXPECT_FALSE(VqSound::isAlive(first));
    EXPECT_EQ(VqSound::currentMusic(), &second);
    EXPECT_FALSE(second.isLoop());
    EXPECT_TRUE(SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying());

    // Stopping the current music clears currentMusic instead of leaving a stale pointer.
    second.stop();
    EXPECT_EQ(VqSound::currentMusic(), nullptr);
}

TEST_F(SoundPlayTest, AFinishedEffectDeletesItselfAndALoopEndsOnlyAfterFinishLoop)
{
    // A 50 ms effect finishes during the updates and deletes itself; the assertion fails if that
    // never happens.
    VqSound* once = forgotten(soundOf(50));
    once->play(false, false);
    ASSERT_TRUE(test_sound::updateUntil([&] { return !VqSound::isAlive(once); }));

    // The same sound looping is still alive after 200 ms of updates, four times its length. Only
    // after finishLoop does it end and delete itself.
    VqSound* loop = forgotten(soundOf(50));
    loop->play(true, false);
    EXPECT_TRUE(loop->isLoop());
    test_sound::updateFor(200ms);
    ASSERT_TRUE(VqSound::isAlive(loop)) << "a loop gets no finish report";
    loop->finishLoop();
    EXPECT_TRUE(test_sound::updateUntil([&] { return !VqSound::isAlive(loop); }));
}

TEST_F(SoundPlayTest, PauseAndResumeSelectByOwnerOrEverySound)
{
    // Owners are matched by address only, so two local ints act as distinct owners, and nullptr
    // selects every sound.
    int ownerA = 0;
    int ownerB = 0;
    VqSound a(soundOf(2000), &ownerA);
    VqSound b(soundOf(2000), &ownerB);
    // Has owner A but never plays, so pausing by that owner must leave it stopped.
    VqSound silent(soundOf(2000), &ownerA);
    a.play(true, false);
    b.play(true, false);

    VqSound::pauseAll(&ownerA);
    EXPECT_EQ(a.state(), VqSound::kPaused);
    EXPECT_EQ(b.state(), VqSound::kPlaying);
    EXPECT_EQ(silent.state(), VqSound::kStopped) << "only playing sounds pause";
    EXPECT_EQ(AudioEngine::getState(a.audioId()), AudioEngine::AudioState::PAUSED);

    VqSound::pauseAll(nullptr);
    EXPECT_EQ(b.state(), VqSound::kPaused);
    VqSound::resumeAll(&ownerB);
    EXPECT_EQ(a.state(), VqSound::kPaused);
    EXPECT_EQ(b.state(), VqSound::kPlaying);
    VqSound::resumeAll(nullptr);
    EXPECT_EQ(a.state(), VqSound::kPlaying);
    EXPECT_EQ(AudioEngine::getState(a.audioId()), AudioEngine::AudioState::PLAYING);
}

TEST_F(SoundPlayTest, StopAllDeletesOnlyAutoDeleteSoundsUnlessAskedToDeleteAll)
{
    int owner = 0;
    // kept is on the heap without autoDelete, gone deletes itself, and other has no owner.
    auto* kept = new VqSound(soundOf(2000), &owner);
    VqSound* gone = forgotten(soundOf(2000), &owner);
    VqSound other(soundOf(2000), nullptr);
    kept->play(true, false);
    gone->play(true, false);
    other.play(true, false);

    // With false, the owner's auto-delete sound is deleted and its other sound only stopped. The
    // sound with no owner keeps playing.
    VqSound::stopAll(&owner, false);
    EXPECT_TRUE(VqSound::isAlive(kept));
    EXPECT_EQ(kept->state(), VqSound::kStopped);
    EXPECT_FALSE(VqSound::isAlive(gone));
    EXPECT_EQ(other.state(), VqSound::kPlaying);

    kept->play(true, false);
    // With true, kept is deleted as well even without autoDelete, while the sound outside the
    // owner survives.
    VqSound::stopAll(&owner, true);
    EXPECT_FALSE(VqSound::isAlive(kept));
    EXPECT_TRUE(VqSound::isAlive(&other));
}

TEST_F(SoundPlayTest, StopAllSkipsSoundsThatAnEarlierFinishHookDeleted)
{
    auto* second = new VqSound(soundOf(2000), nullptr);
    VqSound* first = forgotten(soundOf(2000));
    // Stopping first runs its hook, which deletes second while stopAll is still going through the
    // sounds. Both must end up gone without stopAll touching second again.
    first->finishHook = [second] { delete second; };
    first->play(true, false);
    second->play(true, false);

    VqSound::stopAll(nullptr, false);
    EXPECT_FALSE(VqSound::isAlive(first));
    EXPECT_FALSE(VqSound::isAlive(second));
}

// The frame that would retire a forgotten sound that started nothing may never come (the
// run ends): a stop-all ends it at once, finish hook and all.
TEST_F(SoundPlayTest, StopAllEndsAForgottenSoundThatStartedNothing)
{
    // With effects muted, play starts no engine instance, yet the sound is still listed in
    // sounds().
    VqPSettingsController::sharedInstance()->setEffectsMuted(true);
    const std::size_t before = VqSound::sounds().size();
    bool finished = false;
    VqSound* muted = forgotten(soundOf(50));
    muted->finishHook = [&finished] { finished = true; };
    muted->play(false, false);
    ASSERT_EQ(VqSound::sounds().size(), before + 1);

    VqSound::stopAll(nullptr, false);
    EXPECT_EQ(VqSound::sounds().size(), before);
    EXPECT_TRUE(finished);
}

// Muted, or with no device to play on, every forgotten sound starts nothing; each must
// still end, in the next frame, with its finish hook run.
class SoundRetireTest : public SoundTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SoundRetireTest, ForgottenSoundsThatStartNothingAreRetiredInTheNextFrame)
{
    ::setenv("SDL_AUDIODRIVER", GetParam(), 1);
    // The dummy driver has a device, so that case mutes effects to make play start nothing. The
    // unknown driver has no device and needs no mute.
    const bool device = std::string(GetParam()) == "dummy";
    VqPSettingsController::sharedInstance()->setEffectsMuted(device);
    const std::size_t before = VqSound::sounds().size();
    const auto model = soundOf(50);
    int hooks = 0;
    // A thousand sounds share one model, and each finish hook adds one to the counter.
    for (int i = 0; i < 1000; ++i) {
        VqSound* sound = forgotten(model);
        sound->finishHook = [&hooks] { ++hooks; };
        sound->play(false, false);
    }
    EXPECT_EQ(VqSound::sounds().size(), before + 1000) << "nothing vanishes inside play";

    // One frame retires every sound and runs each hook once, bringing sounds() back to its earlier
    // size. The driver is set back to dummy afterwards so later tests have a device.
    runFrame();
    EXPECT_EQ(VqSound::sounds().size(), before);
    EXPECT_EQ(hooks, 1000);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Runs the retire test once per driver name: dummy with effects muted, and an unknown name that
// gives no audio device.
INSTANTIATE_TEST_SUITE_P(MutedOrNoDevice, SoundRetireTest, ::testing::Values("dummy", "no-such-driver"));

} // namespace
} // namespace sound_test
