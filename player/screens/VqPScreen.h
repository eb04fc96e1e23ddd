// VqPScreen: the base of every screen, menu screens and the game field alike: an engine
// layer built from its screen model. It owns the sound controller that wires its mute
// buttons, finds its buttons by their model's "Action", and starts and stops its music.
#pragma once

#include "nodes/CCLayer.h"

#include <memory>
#include <vector>

class VqModelScreen;
class VqPObjectButton;
class VqSoundController;

class VqPScreen : public CCLayer {
public:
    explicit VqPScreen(std::shared_ptr<VqModelScreen> model);
    ~VqPScreen() override;

    // The layer's own set-up, then the mute buttons are bound to the saved flags.
    bool init() override;

    const std::shared_ptr<VqModelScreen>& model() const { return m_model; }
    VqSoundController* soundController() const { return m_soundController; }

    // Every button below this screen whose model's "Action" is `actionKey`, in walk order.
    std::vector<VqPObjectButton*> findButtons(const char* actionKey) const;

    // Stops the background music; its data stays loaded for the next play.
    virtual void stopBackgroundMusic();
    // Plays the screen model's "Music" as an auto-delete sound, looping as "Loop Music"
    // says; nothing when the model has no music.
    virtual void playMusic();

private:
    std::shared_ptr<VqModelScreen> m_model;
    VqSoundController* m_soundController;
};
