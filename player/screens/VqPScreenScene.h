// VqPScreenScene: the game field, the screen in which a level is played. It makes its
// own input controller, which thereby becomes the shared one, with input enabled, and
// purges the shared controller when it goes. The operations below are those the menus
// and the screens controller call on a running field; the field's frame, sections,
// objects, restarts and pause give them their bodies.
#pragma once

#include "screens/VqPScreen.h"
#include "services/VqPInputController.h"

#include <string>

class CCScene;
class VqPObjectButton;
struct ScoreRecord;

class VqPScreenScene : public VqPScreen {
public:
    explicit VqPScreenScene(std::shared_ptr<VqModelScreen> model);
    ~VqPScreenScene() override;

    // A new engine scene holding the game field of the current world at tag 0; none when
    // the field cannot be built.
    static CCScene* createScene();
    // The score record of `name`, made when absent; the empty name is the global record.
    static ScoreRecord& scoreRecord(const std::string& name);

    // The field's own controller: its characters, motor joints and spawning units.
    VqPInputController* inputController() const { return m_inputController; }

    // The menu shown over the field (pause, heads-up, game over); none without one.
    VqPScreen* overlayUi() const;
    // Opens the pause menu, pressed from `button` (none from the keyboard).
    void openPauseScreen(VqPObjectButton* button);
    // Shows the menu at the screens controller's cursor as the field's overlay.
    void showPauseUi();
    // The overlay was closed: the field takes the keys and runs again.
    void resumeFromOverlay();
    // Restarts the field at the next frame; the flags say what is reset.
    void applyPendingRestart(int restartFlags);
    // The pause the field takes on at the next frame.
    void setRequestedPause(bool paused);
    void setGameOver(bool gameOver);
    bool isGameOver() const;
    // The score components of the field's objects start from zero again.
    void resetScoreComponents();

private:
    VqPInputController* m_inputController;
};
