// The game field's keypad: the back key pauses or steps the overlay back, the d-pad and
// the A, X, Y buttons press game actions; the overlay hears every key first. Menu
// navigation and the banner are the overlay's while there is one.
#include "screens/VqPScreenScene.h"

#include "screens/VqPScreensController.h"
#include "services/VqLog.h"

#include <array>

namespace {

struct KeyAction {
    int code;
    int action;
};

// Engine key codes of the Android keypad.
constexpr std::array kKeyActions{
    KeyAction{19, kVqActionMoveUp},    KeyAction{20, kVqActionMoveDown}, KeyAction{21, kVqActionMoveLeft},
    KeyAction{22, kVqActionMoveRight}, KeyAction{23, kVqActionJump},     KeyAction{96, kVqActionJump},
    KeyAction{99, kVqActionJump},      KeyAction{100, kVqActionJump},
};

// The game action of `code`; 0 for none.
int actionOfKey(int code)
{
    for (const KeyAction& entry : kKeyActions) {
        if (entry.code == code) {
            return entry.action;
        }
    }
    return 0;
}

} // namespace

void VqPScreenScene::keyDown(int code)
{
    if (m_overlayUi != nullptr) {
        m_overlayUi->keyDown(code);
    }
    if (const int action = actionOfKey(code); action != 0 && m_inputController != nullptr) {
        m_inputController->actionPressed(action, nullptr);
    }
}

void VqPScreenScene::keyUp(int code)
{
    if (m_overlayUi != nullptr) {
        m_overlayUi->keyUp(code);
    }
    if (const int action = actionOfKey(code); action != 0 && m_inputController != nullptr) {
        m_inputController->actionReleased(action, nullptr);
    }
}

void VqPScreenScene::keyBackClicked()
{
    VqLog("[VqPScreenScene] - key back clicked");
    if (m_gameOver) {
        if (m_overlayUi != nullptr) {
            m_overlayUi->keyBackClicked();
        }
        return;
    }
    const bool hasPauseButton = m_overlayUi != nullptr && m_overlayUi->findButton("kPauseButton") != nullptr;
    if (hasPauseButton && !m_paused) {
        openPauseScreen(nullptr);
        return;
    }
    if (VqPScreensController::sharedInstance()->popHistory()) {
        showPauseUi();
    }
}

void VqPScreenScene::activateHighlightedButton()
{
    if (m_overlayUi != nullptr) {
        m_overlayUi->activateHighlightedButton();
    }
}

bool VqPScreenScene::shouldShowBanner() const
{
    return m_overlayUi != nullptr ? m_overlayUi->shouldShowBanner() : VqPScreen::shouldShowBanner();
}
