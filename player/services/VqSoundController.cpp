/*
 * Connects a screen's three groups of mute buttons to the saved effects and music flags.
 * bindButtons fetches the groups by name and points their clicks at the toggles. Each toggle picks
 * mute or unmute from the current flags. Every mute or unmute sets its flag, updates its own group
 * and then the mute-all group. Muting music remembers the playing track's model and loop. Unmuting
 * first replays that remembered track, and if no music is then playing, falls back to the owner
 * screen's music and then to the first screen model that has music. Muting effects stops each
 * effect sound, then the whole AudioEngine.
 */
#include "services/VqSoundController.h"

#include "services/VqLoadingMark.h"
#include "services/VqPSettingsController.h"
#include "services/VqSound.h"

#include "screens/VqPScreen.h"
#include "objects/widgets/VqPObjectButton.h"

#include "catalogue/screens/VqModelScreen.h"
#include "model/VqModelController.h"

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"


VqSoundController::VqSoundController(VqPScreen* owner) : m_owner(owner) {}

bool VqSoundController::effectsMuted()
{
    return VqPSettingsController::sharedInstance()->isEffectsMuted();
}

bool VqSoundController::musicMuted()
{
    return VqPSettingsController::sharedInstance()->isMusicMuted();
}

void VqSoundController::showSelected(const Buttons& buttons, bool selected)
{
    for (VqPObjectButton* button : buttons) {
        if (selected) {
            button->selected();
        } else {
            button->unselected();
        }
    }
}

void VqSoundController::bindButtons()
{
    const bool effects = effectsMuted();
    const bool music = musicMuted();
    m_muteAllButtons = m_owner->findButtons("kMuteAllSound");
    m_muteEffectsButtons = m_owner->findButtons("kMuteSoundEffects");
    m_muteMusicButtons = m_owner->findButtons("kMuteBackgroundMusic");
    // Mute-all shows selected only when both flags are set: with effects muted and music not,
    // mute-all is unselected and the effects group selected.
    const struct {
        const Buttons& buttons;
        SEL_MenuHandler handler;
        bool selected;
    } groups[] = {
        {m_muteAllButtons, menu_selector(VqSoundController::toggleAll), effects && music},
        {m_muteEffectsButtons, menu_selector(VqSoundController::toggleEffects), effects},
        {m_muteMusicButtons, menu_selector(VqSoundController::toggleMusic), music},
    };
    for (const auto& group : groups) {
        for (VqPObjectButton* button : group.buttons) {
            button->setTarget(this, group.handler);
        }
        showSelected(group.buttons, group.selected);
    }
}

void VqSoundController::updateMuteAllButtons()
{
    showSelected(m_muteAllButtons, effectsMuted() && musicMuted());
}

// --- clicks --------------------------------------------------------------------------------------

void VqSoundController::toggleAll(CCObject*)
{
    // Only a fully muted state unmutes; any other mix, even half muted, mutes both.
    if (effectsMuted() && musicMuted()) {
        applySoundSetting();
        applyMusicSetting();
    } else {
        muteEffects();
        muteMusic();
    }
}

void VqSoundController::toggleEffects(CCObject*)
{
    if (effectsMuted()) {
        applySoundSetting();
    } else {
        muteEffects();
    }
}

void VqSoundController::toggleMusic(CCObject*)
{
    if (musicMuted()) {
        applyMusicSetting();
    } else {
        muteMusic();
    }
}

// --- muting --------------------------------------------------------------------------------------

void VqSoundController::muteMusic()
{
    // Returns before reading the current music, so an already-muted state never overwrites the
    // track remembered at the first mute.
    if (musicMuted()) {
        return;
    }
    // Read before the flag and the stop, while the track is still current.
    if (VqSound* current = VqSound::currentMusic()) {
        m_rememberedMusic = current->model();
        m_rememberedLoop = current->isLoop();
    }
    VqPSettingsController::sharedInstance()->setMusicMuted(true);
    showSelected(m_muteMusicButtons, true);
    updateMuteAllButtons();
    m_owner->stopBackgroundMusic();
}

void VqSoundController::muteEffects()
{
    if (effectsMuted()) {
        return;
    }
    VqPSettingsController::sharedInstance()->setEffectsMuted(true);
    showSelected(m_muteEffectsButtons, true);
    updateMuteAllButtons();
    // Through each sound first, so the sounds see their effects end (an auto-delete one
    // is deleted) instead of staying "playing" behind the audio engine's back.
    const std::vector<VqSound*> walk = VqSound::sounds();
    for (VqSound* sound : walk) {
        // isAlive is checked because stopping one sound can delete another through its finish
        // hook; id -1 skips music and sounds that started nothing.
        if (VqSound::isAlive(sound) && sound->audioId() != -1) {
            sound->stop();
        }
    }
    AudioEngine::stopAll();
}

void VqSoundController::applyMusicSetting()
{
    if (!musicMuted()) {
        return;
    }
    VqPSettingsController::sharedInstance()->setMusicMuted(false);
    showSelected(m_muteMusicButtons, false);
    updateMuteAllButtons();
    // Tried in order, each only while no background music plays: the remembered track, the
    // screen's own music, the first screen model with music.
    playRememberedMusic();
    SimpleAudioEngine& music = *SimpleAudioEngine::sharedEngine();
    if (!music.isBackgroundMusicPlaying()) {
        m_owner->playMusic();
    }
    if (!music.isBackgroundMusicPlaying()) {
        playFirstScreenMusic();
    }
    // Cleared whatever played, so the next mute remembers afresh.
    m_rememberedMusic.reset();
    m_rememberedLoop = false;
}

void VqSoundController::playRememberedMusic()
{
    if (!m_rememberedMusic) {
        return;
    }
    // Played with no owner, so a stopAll limited to one screen's sounds does not select it.
    VqSound::playAndForget(m_rememberedMusic, nullptr, m_rememberedLoop, true);
}

void VqSoundController::playFirstScreenMusic()
{
    // The loading thread writes the screen models until loading has finished.
    if (!vqIsLoadingFinished()) {
        return;
    }
    // The first screen in the controller's order whose music is set wins; later screens are not
    // looked at.
    for (const auto& screen : VqModelController::sharedInstance()->getModels<VqModelScreen>()) {
        if (const std::shared_ptr<VqModelSound> music = screen->music()) {
            VqSound::playAndForget(music, nullptr, screen->loopMusic(), true);
            return;
        }
    }
}

void VqSoundController::applySoundSetting()
{
    if (!effectsMuted()) {
        return;
    }
    // No stopped effect restarts here.
    VqPSettingsController::sharedInstance()->setEffectsMuted(false);
    showSelected(m_muteEffectsButtons, false);
    updateMuteAllButtons();
}
