// VqPScreenUi: a menu screen (start and loading screen, main menu, pause, game over,
// shop, the heads-up screen over the game field): a screen built from the menu at the
// screens controller's cursor whose buttons act by their "Action" key or follow the
// editor's links named like them.
//
// Work by concern: VqPScreenUi.cpp (set-up, frame, enter and exit, button states),
// VqPScreenUiActions.cpp (the action-key handlers), VqPScreenUiLinks.cpp (following
// links), VqPScreenUiCharacters.cpp (unlocking characters), VqPScreenUiLoading.cpp.
#pragma once

#include "screens/VqPGameFieldServices.h"
#include "screens/VqPScreen.h"

#include <cstdint>
#include <string>

class VqPObjectCharacterSelector;

class VqPScreenUi : public VqPScreen {
public:
    // The restart flags a plain button hands a new game field.
    static constexpr int kRestartKeepScores = kVqRestartBackToField | kVqRestartFromStart;
    static constexpr int kRestartNothing = 0;
    static constexpr int kRestartFromStart = kVqRestartBackToField | kVqRestartFromStart | kVqRestartDropScreenScore;
    // Pause mode that leaves the field's pause as it is.
    static constexpr int kKeepPause = 2;

    // An autoreleased, initialised menu screen of the controller's cursor; none when it
    // cannot be initialised.
    static VqPScreenUi* create();

    bool init() override;
    void update(float dt) override;
    // Report the screen's node name to the services front end.
    void onEnter() override;
    void onExit() override;
    // Escape: as the back button, after the closing animation.
    void keyBackClicked() override;

    // The loading screen shows "Default.png" and a label, and finishes the loading.
    void setLoadingScreen(bool loadingScreen);
    bool isLoadingScreen() const { return m_loadingScreen; }
    // Buttons and menu navigation on or off.
    void setButtonsEnabled(bool enabled);
    bool buttonsEnabled() const { return m_buttonsEnabled; }
    // Shown again as the game field resumes.
    virtual void reshow();
    void registerInputControllerButtons();
    // The unlock button shows while some locked character is affordable.
    void updateCharacterUnlockHint();
    // The first character selector on the UI root; none without one.
    VqPObjectCharacterSelector* characterSelector() const;

    // Follows the link `name` of the current menu: to a menu (over a running field, or in
    // a new scene) or to a world. True when it changed place.
    bool followLink(const std::string& name, std::uint32_t sectionId, int restartFlags, int pauseMode,
                    int scoreMode);
    // The same after the closing animation (nothing while closing).
    void closeThenJump(const std::string& name, std::uint32_t sectionId, int restartFlags, int pauseMode,
                       int scoreMode);
    bool performButtonAction(const std::shared_ptr<VqModelObjectButton>& model) override;

    // --- action-key handlers ------------------------------------------------------------
    void onPauseButton(CCObject* sender);
    void onRestartButton(CCObject* sender);
    void onRestartCheckpointButton(CCObject* sender);
    void onBackButton(CCObject* sender);
    void onBackToButton(CCObject* sender);
    void onResetButton(CCObject* sender);
    void onShareButton(CCObject* sender);
    void onExitButton(CCObject* sender);
    void onFullscreenButton(CCObject* sender);
    void onWindowedButton(CCObject* sender);
    void onUnlockCharacter(CCObject* sender);
    // The reset question's answer.
    void onResetAnswer(bool confirmed);
    // On-screen control buttons: press and release their game action on the shared
    // input controller of the moment.
    void onControlButtonPressed(CCObject* sender);
    void onControlButtonReleased(CCObject* sender);

private:
    void bindActionButtons();
    void bindControlButtons();
    void bindWindowModeButtons();
    void showWindowModeButtons(bool fullscreen);
    void setFullscreen(bool fullscreen);
    void updateGameServicesButton();
    // Closes, then runs `action`; nothing while closing.
    void closeThenAct(CloseAction action);
    bool goBack();
    bool goBackTo(const std::string& world, const std::string& menu);
    void buyCharacter(std::uint32_t index, int price);

    bool m_loadingScreen = false;
    bool m_buttonsEnabled = true;
    VqPObjectButton* m_gameServicesButton = nullptr;
    VqPObjectButton* m_windowedButton = nullptr;
    VqPObjectButton* m_fullscreenButton = nullptr;
    // The screen's graph node name, looked up in init: the loading screen enters while
    // the loading thread owns the models.
    std::string m_nodeName = "Unknown";
};
