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

    // The screen of the director's running scene (its first child that is a screen);
    // none before a scene runs or when it holds no screen.
    static VqPScreen* runningScreen();
    // The innermost screen of the running scene: from the running screen down through
    // the last child screen of each (an overlay shown over it); none without one.
    static VqPScreen* topmostScreen();
    ~VqPScreen() override;

    // The layer's own set-up, then the mute buttons are bound to the saved flags.
    bool init() override;

    const std::shared_ptr<VqModelScreen>& model() const { return m_model; }
    VqSoundController* soundController() const { return m_soundController; }

    // Every button below this screen whose model's "Action" is `actionKey`, in walk order.
    std::vector<VqPObjectButton*> findButtons(const char* actionKey) const;

    // Keyboard menu navigation: presses the highlighted button, or moves the highlight
    // (12 up, 13 down, 14 left, 15 right). Menu screens highlight; the base has none.
    virtual void activateHighlightedButton();
    virtual void moveHighlight(int direction);

    // Stops the background music; its data stays loaded for the next play.
    virtual void stopBackgroundMusic();
    // Plays the screen model's "Music" as an auto-delete sound, looping as "Loop Music"
    // says; nothing when the model has no music.
    virtual void playMusic();

private:
    std::shared_ptr<VqModelScreen> m_model;
    VqSoundController* m_soundController;
};
