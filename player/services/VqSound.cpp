/*
 * Keeps every live sound in one shared list and drives two engines: music through the single
 * SimpleAudioEngine track, effects through AudioEngine ids. An audio id of -1 marks either music
 * or nothing playing, and g_currentMusic tells the two apart. An auto-delete sound deletes itself
 * in one of three places: stop, the finish report in onFinished, or the frame callback
 * retirePending. play, stop and the destructor hold the flag off while they work so the deletion
 * comes last. The class-wide pause, resume and stop walk the shared list, bounded or copied, since
 * deletions during a walk change it.
 */
#include "services/VqSound.h"

#include "services/VqPSettingsController.h"

#include "catalogue/media/VqModelSound.h"

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "director/CCDirector.h"

#include <algorithm>

namespace {

// Every constructed sound until its destructor removes it; isAlive searches it to tell whether a
// raw pointer still names a live sound.
std::vector<VqSound*> g_sounds;
// The one sound holding the music track; playMusic stops the sound it names before taking the
// track, and stopMusic clears it.
VqSound* g_currentMusic = nullptr;
// Sounds whose play started nothing, retired in the next frame.
std::vector<VqSound*> g_retiring;

// Only the first match is removed; a sound enters g_sounds once in its constructor and g_retiring
// at most once (guarded by m_retiring).
void eraseFirst(std::vector<VqSound*>& list, const VqSound* sound)
{
    const auto found = std::find(list.begin(), list.end(), sound);
    if (found != list.end()) {
        list.erase(found);
    }
}

SimpleAudioEngine& music()
{
    return *SimpleAudioEngine::sharedEngine();
}

} // namespace

VqSound::VqSound(std::shared_ptr<VqModelSound> model, const void* owner) : m_model(std::move(model)), m_owner(owner)
{
    g_sounds.push_back(this);
}

VqSound::~VqSound()
{
    // Cleared first so that the stop below, and anything the hook calls, never deletes this sound
    // again from inside its own destructor.
    autoDelete = false;
    if (finishHook) {
        // Moved out before the call, so finishHook is empty while the hook runs and a re-entrant
        // path cannot run it twice.
        const std::function<void()> hook = std::move(finishHook);
        hook();
    }
    // Stops before leaving the lists, while this sound may still be g_currentMusic, so stopMusic
    // releases the track.
    stop();
    eraseFirst(g_sounds, this);
    eraseFirst(g_retiring, this);
}

const std::vector<VqSound*>& VqSound::sounds()
{
    return g_sounds;
}

VqSound* VqSound::currentMusic()
{
    return g_currentMusic;
}

bool VqSound::isAlive(const VqSound* sound)
{
    return std::find(g_sounds.begin(), g_sounds.end(), sound) != g_sounds.end();
}

bool VqSound::muted(bool music) const
{
    const VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    return music ? settings.isMusicMuted() : settings.isEffectsMuted();
}

std::string VqSound::filePath() const
{
    return m_model ? m_model->soundPath() : std::string();
}

// --- playing -------------------------------------------------------------------------------------

void VqSound::play(bool loop, bool music)
{
    // Muted: nothing starts; an auto-delete sound is queued for retirement rather than left alive,
    // and an owned sound keeps its state.
    if (muted(music)) {
        if (autoDelete) {
            retireLater();
        }
        return;
    }
    // Auto-delete is held off so the inner stops (of the current music, or of the earlier effect
    // instance) cannot delete this sound mid-play; it is restored below.
    const bool wasAutoDelete = autoDelete;
    autoDelete = false;
    m_retiring = false;
    int earlierId = -1;
    State earlierState = kStopped;
    // The music track has one slot, so current music is stopped first; for an effect the earlier
    // id and state are kept to stop later.
    if (this == g_currentMusic) {
        stop();
    } else {
        earlierId = m_audioId;
        earlierState = m_state;
    }
    if (music) {
        playMusic(loop);
    } else {
        playEffect(loop);
    }
    if (earlierId != -1) {
        // Stop the earlier instance only now, so the sound is never silent in between.
        const int newId = m_audioId;
        const State newState = m_state;
        // The earlier id is swapped back in so stop targets the old instance: with old id 3 and
        // new id 7, stop ends 3, then 7 is restored.
        m_audioId = earlierId;
        m_state = earlierState;
        stop();
        m_audioId = newId;
        m_state = newState;
    }
    autoDelete = wasAutoDelete;
    // An effect still at id -1 means AudioEngine started nothing, so it is retired next frame;
    // music always has id -1 and is excluded.
    if (!music && m_audioId == -1) {
        retireLater();
    }
}

void VqSound::playMusic(bool loop)
{
    // The previous holder is stopped so it ends kStopped (an auto-delete one deleting itself)
    // before this sound takes the track.
    if (g_currentMusic != nullptr) {
        g_currentMusic->stop();
    }
    music().playBackgroundMusic(filePath(), loop);
    // Music carries no audio id; id -1 together with g_currentMusic == this is how the other
    // methods recognise it.
    m_audioId = -1;
    m_state = kPlaying;
    g_currentMusic = this;
    m_musicLoop = loop;
}

void VqSound::playEffect(bool loop)
{
    m_audioId = AudioEngine::play2d(filePath(), loop, 1.0f);
    m_state = kPlaying;
    // Only one-shot effects get a finish callback; a looping effect reports no finish until
    // finishLoop installs one.
    if (!loop) {
        AudioEngine::setFinishCallback(m_audioId, [this](int audioId, const std::string&) { onFinished(audioId); });
    }
}

void VqSound::onFinished(int audioId)
{
    // A report for any id but the current one belongs to a replaced instance and is ignored.
    if (audioId != m_audioId) {
        return;
    }
    m_audioId = -1;
    m_state = kStopped;
    if (autoDelete) {
        delete this;
    }
}

// --- stopping ------------------------------------------------------------------------------------

void VqSound::stop()
{
    if (m_state == kStopped) {
        // A forgotten sound whose play started nothing waits for the next frame to be
        // retired; a stop ends it now, as the next frame may never come.
        if (m_retiring && autoDelete) {
            delete this;
        }
        return;
    }
    // Same hold as in play: deletion waits for endAutoDelete, after the members are updated.
    const bool wasAutoDelete = autoDelete;
    autoDelete = false;
    // A music sound that has lost the track to another sound only marks itself stopped.
    if (m_audioId != -1) {
        stopEffect();
    } else if (this == g_currentMusic) {
        stopMusic();
    }
    m_audioId = -1;
    m_state = kStopped;
    endAutoDelete(wasAutoDelete);
}

void VqSound::stopEffect()
{
    // The callback is replaced with a no-op first, so any finish report caused by this stop does
    // nothing.
    AudioEngine::setFinishCallback(m_audioId, [](int, const std::string&) {});
    AudioEngine::stop(m_audioId);
}

void VqSound::stopMusic()
{
    music().stopBackgroundMusic(true);
    g_currentMusic = nullptr;
    m_musicLoop = false;
}

void VqSound::endAutoDelete(bool wasAutoDelete)
{
    if (wasAutoDelete) {
        delete this;
    }
}

void VqSound::retireLater()
{
    // The function-local static registers the frame callback once, on the first retirement; later
    // calls only queue.
    static const unsigned int frameCallback = CCDirector::addFrameCallback(&VqSound::retirePending);
    (void)frameCallback;
    if (!m_retiring) {
        m_retiring = true;
        g_retiring.push_back(this);
    }
}

void VqSound::retirePending()
{
    // The queue is swapped out first: destructors erase from g_retiring, and sounds queued during
    // the walk wait for the next frame.
    std::vector<VqSound*> retiring;
    retiring.swap(g_retiring);
    for (VqSound* sound : retiring) {
        // Skips sounds deleted since queueing, and those whose flag a later play cleared.
        if (!isAlive(sound) || !sound->m_retiring) {
            continue;
        }
        sound->m_retiring = false;
        // Retires only if still nothing plays; a sound that has since started an effect or taken
        // the track is left as it is.
        if (sound->m_audioId == -1 && sound != g_currentMusic) {
            sound->m_state = kStopped;
            if (sound->autoDelete) {
                delete sound;
            }
        }
    }
}

// --- loop and volume -----------------------------------------------------------------------------

bool VqSound::isLoop() const
{
    // Id -1 (music, or stopped) answers from m_musicLoop, which only stopMusic resets.
    return m_audioId == -1 ? m_musicLoop : AudioEngine::isLoop(m_audioId);
}

void VqSound::finishLoop()
{
    // Only a looping effect can be ended this way; music is left untouched.
    if (m_audioId == -1 || !AudioEngine::isLoop(m_audioId)) {
        return;
    }
    // The finish callback goes in before looping is turned off, so the end of the current pass
    // reaches onFinished.
    AudioEngine::setFinishCallback(m_audioId, [this](int audioId, const std::string&) { onFinished(audioId); });
    AudioEngine::setLoop(m_audioId, false);
}

void VqSound::setVolume(float volume)
{
    // A stopped sound ignores the volume; nothing is stored for a later play.
    if (m_state == kStopped) {
        return;
    }
    if (m_audioId != -1) {
        AudioEngine::setVolume(m_audioId, volume);
    } else if (this == g_currentMusic) {
        music().setBackgroundMusicVolume(volume);
    }
}

float VqSound::getVolume() const
{
    if (m_state == kStopped) {
        return 0.0f;
    }
    if (m_audioId != -1) {
        return AudioEngine::getVolume(m_audioId);
    }
    return this == g_currentMusic ? music().getBackgroundMusicVolume() : 0.0f;
}

// --- class-wide ----------------------------------------------------------------------------------

namespace {

bool selects(const void* owner, const VqSound& sound)
{
    // A null owner matches every sound.
    return owner == nullptr || sound.owner() == owner;
}

} // namespace

void VqSound::playAndForget(std::shared_ptr<VqModelSound> model, const void* owner, bool loop, bool music)
{
    auto* sound = new VqSound(std::move(model), owner);
    // Set before play, so a muted or failed play is retired and a finished one deletes itself.
    sound->autoDelete = true;
    sound->play(loop, music);
}

void VqSound::changeAll(const void* owner, State from, State to, void (*effect)(int audioId),
                        void (SimpleAudioEngine::*musicChange)())
{
    // Sounds made on the way are left for the next call.
    const std::size_t count = g_sounds.size();
    // Bounded by both the starting count and the live size, so a list that shrinks is never read
    // past its end.
    for (std::size_t i = 0; i < count && i < g_sounds.size(); ++i) {
        VqSound& sound = *g_sounds[i];
        if (!selects(owner, sound) || sound.m_state != from) {
            continue;
        }
        if (sound.m_audioId != -1) {
            // The state changes even for a playing sound that holds neither an id nor the track.
            effect(sound.m_audioId);
        } else if (&sound == g_currentMusic) {
            (music().*musicChange)();
        }
        sound.m_state = to;
    }
}

void VqSound::pauseAll(const void* owner)
{
    // Pause only moves playing sounds and resume only moves paused ones, so a stopped sound is
    // never started here.
    changeAll(owner, kPlaying, kPaused, &AudioEngine::pause, &SimpleAudioEngine::pauseBackgroundMusic);
}

void VqSound::resumeAll(const void* owner)
{
    changeAll(owner, kPaused, kPlaying, &AudioEngine::resume, &SimpleAudioEngine::resumeBackgroundMusic);
}

void VqSound::stopAll(const void* owner, bool deleteAll)
{
    // A copy is walked because stop deletes auto-delete sounds and finish hooks may delete others,
    // shrinking g_sounds.
    const std::vector<VqSound*> walk = g_sounds;
    std::vector<VqSound*> noted;
    for (VqSound* sound : walk) {
        // An earlier stop, or the finish hook of a deleted sound, may have deleted it.
        if (!isAlive(sound) || !selects(owner, *sound)) {
            continue;
        }
        // Auto-delete sounds delete themselves in stop, so only the others are noted and deleted
        // after the walk.
        if (deleteAll && !sound->autoDelete) {
            noted.push_back(sound);
        }
        sound->stop();
    }
    for (VqSound* sound : noted) {
        // Checked again because deleting an earlier noted sound may run a hook that deletes this
        // one.
        if (isAlive(sound)) {
            delete sound;
        }
    }
}
