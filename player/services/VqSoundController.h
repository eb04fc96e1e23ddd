// VqSoundController: wires a screen's mute buttons ("kMuteAllSound", "kMuteSoundEffects",
// "kMuteBackgroundMusic") to the two mute flags of the saved progress, and stops or
// restarts sound when they change. A selected mute button shows the muted state. Each
// screen makes one with itself as owner and binds it when it has built its buttons.
//
// Main thread only. The flags are read live from VqPSettingsController::sharedInstance.
#pragma once

#include "base/CCObject.h"

#include <memory>
#include <vector>

class VqModelSound;
class VqPObjectButton;
class VqPScreen;

class VqSoundController : public CCObject {
public:
    explicit VqSoundController(VqPScreen* owner);

    // Takes the screen's mute buttons, targets their clicks here and shows the flags.
    void bindButtons();

    // Click handlers; the sender is ignored.
    void toggleAll(CCObject* sender);
    void toggleEffects(CCObject* sender);
    void toggleMusic(CCObject* sender);

    void muteMusic();
    void muteEffects();
    // Unmutes music: the music that muting stopped plays again, else the screen's own.
    void applyMusicSetting();
    // Unmutes effects; the effects that muting stopped stay stopped.
    void applySoundSetting();
    void updateMuteAllButtons();

private:
    using Buttons = std::vector<VqPObjectButton*>;

    static void showSelected(const Buttons& buttons, bool selected);
    static bool effectsMuted();
    static bool musicMuted();
    void playRememberedMusic();
    void playFirstScreenMusic();

    VqPScreen* m_owner;
    Buttons m_muteAllButtons;
    Buttons m_muteEffectsButtons;
    Buttons m_muteMusicButtons;
    std::shared_ptr<VqModelSound> m_rememberedMusic;
    bool m_rememberedLoop = false;
};
