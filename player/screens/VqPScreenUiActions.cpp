// The menu screen's buttons by "Action" key. Handlers that close wait for the closing
// animation and ignore presses while the screen closes; the game field they act on is
// the controller's current screen, which exists only while a world is current.
#include "screens/VqPScreenUi.h"

#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "services/VqLockStates.h"
#include "services/VqLog.h"
#include "services/VqPInputController.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"
#include "services/VqServices.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/settings/VqModelGeneralSettings.h"

#include <array>
#include <string_view>

namespace {

// One action key and the handler that bindActionButtons attaches to the buttons carrying that key.
struct ActionHandler {
    const char* key;
    SEL_MenuHandler handler;
};

// A new action key needs a row here and a matching handler. kReviewButton is bound to
// onGameServices.
const std::array kActionHandlers{
    ActionHandler{"kPauseButton", menu_selector(VqPScreenUi::onPauseButton)},
    ActionHandler{"kRestartButton", menu_selector(VqPScreenUi::onRestartButton)},
    ActionHandler{"kRestartCheckpointButton", menu_selector(VqPScreenUi::onRestartCheckpointButton)},
    ActionHandler{"kBackButton", menu_selector(VqPScreenUi::onBackButton)},
    ActionHandler{"kBackToButton", menu_selector(VqPScreenUi::onBackToButton)},
    ActionHandler{"kResetButton", menu_selector(VqPScreenUi::onResetButton)},
    ActionHandler{"kReviewButton", menu_selector(VqPScreenUi::onGameServices)},
    ActionHandler{"kShareButton", menu_selector(VqPScreenUi::onShareButton)},
    ActionHandler{"kExitButton", menu_selector(VqPScreenUi::onExitButton)},
};

// The on-screen controls and the game action each presses; the input-controller button
// presses 11 and releases 12 with itself as sender.
struct ControlAction {
    // Compared against the button model's action string.
    std::string_view key;
    int action;
};

constexpr std::string_view kInputControllerActionKey = "kInputControllerActionButton";

// bindControlButtons binds every key here. controlActionOf returns the first key that matches, and
// each key appears once.
constexpr std::array kControlActions{
    ControlAction{"kCharacterJumpButton", kVqActionJump},
    ControlAction{"kCharacterShootButton", kVqActionShoot},
    ControlAction{"kMotorSpinCWButton", kVqActionMotorClockwise},
    ControlAction{"kMotorSpinCCWButton", kVqActionMotorCounterClockwise},
    ControlAction{"kCharacterRotateLeftButton", kVqActionRotateLeft},
    ControlAction{"kCharacterRotateRightButton", kVqActionRotateRight},
    ControlAction{"kCharacterMoveRightButton", kVqActionMoveRight},
    ControlAction{"kCharacterMoveLeftButton", kVqActionMoveLeft},
    ControlAction{"kCharacterMoveUpButton", kVqActionMoveUp},
    ControlAction{"kCharacterMoveDownButton", kVqActionMoveDown},
};

// The action the control of `sender` presses; 0 for none.
int controlActionOf(CCObject* sender)
{
    // Returns 0 when the sender is not a VqPObjectButton, has no model, or has an action key
    // missing from the table. Callers treat 0 as no action.
    const auto* button = dynamic_cast<VqPObjectButton*>(sender);
    if (button == nullptr || !button->model()) {
        return 0;
    }
    for (const ControlAction& control : kControlActions) {
        if (control.key == button->model()->action()) {
            return control.action;
        }
    }
    return 0;
}

bool isInputControllerButton(CCObject* sender)
{
    const auto* button = dynamic_cast<VqPObjectButton*>(sender);
    return button != nullptr && button->model() && button->model()->action() == kInputControllerActionKey;
}

// Null whenever the controller's current screen is not a game field, for example in menus with no
// world running.
VqPScreenScene* currentGameField()
{
    return dynamic_cast<VqPScreenScene*>(VqPScreensController::sharedInstance()->currentScreen());
}

// Ads stay up only when the field shows a banner.
void hideAdsUnlessBanner(VqPScreen& screen, const VqPScreenScene& field)
{
    if (!field.shouldShowBanner()) {
        screen.hideAds();
    }
}

// The field's overlay goes back one menu.
bool backOneOverlay(VqPScreenScene& field)
{
    // With no menu history to pop, this returns false and leaves the pause UI as it is.
    if (!VqPScreensController::sharedInstance()->popHistory()) {
        return false;
    }
    field.showPauseUi();
    return true;
}

} // namespace

void VqPScreenUi::bindActionButtons()
{
    for (const ActionHandler& entry : kActionHandlers) {
        bindButton(entry.key, this, entry.handler);
    }
}

void VqPScreenUi::bindControlButtons()
{
    for (const ControlAction& control : kControlActions) {
        bindButtonPressRelease(std::string(control.key), this, menu_selector(VqPScreenUi::onControlButtonPressed),
                               menu_selector(VqPScreenUi::onControlButtonReleased));
    }
}

void VqPScreenUi::onControlButtonPressed(CCObject* sender)
{
    // Input-controller buttons are checked first and pass themselves as sender. Table controls
    // pass their mapped action with a null sender.
    if (isInputControllerButton(sender)) {
        VqPInputController::sharedController()->actionPressed(kVqActionButtonPressed, sender);
    } else if (const int action = controlActionOf(sender)) {
        VqPInputController::sharedController()->actionPressed(action, nullptr);
    }
}

void VqPScreenUi::onControlButtonReleased(CCObject* sender)
{
    if (isInputControllerButton(sender)) {
        VqPInputController::sharedController()->actionReleased(kVqActionButtonReleased, sender);
    } else if (const int action = controlActionOf(sender)) {
        VqPInputController::sharedController()->actionReleased(action, nullptr);
    }
}

void VqPScreenUi::onPauseButton(CCObject* sender)
{
    // Taken at press time; it is null when the sender is not a VqPObjectButton, and
    // openPauseScreen receives it as is.
    auto* button = dynamic_cast<VqPObjectButton*>(sender);
    closeThenAct([button] {
        // The field is looked up when the action runs after the closing animation, not at press
        // time.
        VqPScreenScene* field = currentGameField();
        if (field == nullptr) {
            return false;
        }
        field->openPauseScreen(button);
        return true;
    });
}

void VqPScreenUi::onRestartButton(CCObject*)
{
    closeThenAct([this] {
        VqPScreenScene* field = currentGameField();
        if (field == nullptr) {
            return false;
        }
        // Ads are handled first, then the score components are reset, then a full restart with
        // kRestartFromStart is queued on the field.
        hideAdsUnlessBanner(*this, *field);
        field->resetScoreComponents();
        field->applyPendingRestart(kRestartFromStart);
        return true;
    });
}

void VqPScreenUi::onRestartCheckpointButton(CCObject*)
{
    closeThenAct([this] {
        VqPScreenScene* field = currentGameField();
        if (field == nullptr) {
            return false;
        }
        // Switch states are cleared, objects restarted and game over cleared before the overlay
        // steps back. The action reports true even when no history is left to pop.
        clearSwitchStates();
        hideAdsUnlessBanner(*this, *field);
        field->restartObjects();
        field->setGameOver(false);
        backOneOverlay(*field);
        return true;
    });
}

void VqPScreenUi::onBackButton(CCObject*)
{
    closeThenAct([this] { return goBack(); });
}

bool VqPScreenUi::goBack()
{
    // Over a running field, only the overlay goes back a menu. Otherwise the controller's history
    // is popped and its current scene replaces this one. Both paths return false when the history
    // is empty.
    if (VqPScreenScene* field = currentGameField()) {
        return backOneOverlay(*field);
    }
    VqPScreensController& controller = *VqPScreensController::sharedInstance();
    if (!controller.popHistory()) {
        return false;
    }
    replaceScene(controller.currentScene());
    return true;
}

void VqPScreenUi::onBackToButton(CCObject* sender)
{
    const auto* button = dynamic_cast<VqPObjectButton*>(sender);
    if (button == nullptr || !button->model()) {
        return;
    }
    // Copied by value because the lambda runs later, after the closing animation.
    const std::string world = button->model()->backToWorld();
    const std::string menu = button->model()->backToScreen();
    closeThenAct([this, world, menu] { return goBackTo(world, menu); });
}

bool VqPScreenUi::goBackTo(const std::string& world, const std::string& menu)
{
    VqPScreensController& controller = *VqPScreensController::sharedInstance();
    // The section id is reset to 0 before the controller moves to the named world and menu.
    controller.setLevelSectionId(0);
    // A result of 1 replaces the scene. A result of 2 shows the current field's pause UI, first
    // queuing restart flag 1 if that field is in game over. Any other result makes the action
    // return false.
    switch (controller.setScreens(world, menu, 0)) {
    case 1:
        replaceScene(controller.currentScene());
        return true;
    case 2:
        if (VqPScreenScene* field = currentGameField()) {
            if (field->isGameOver()) {
                field->applyPendingRestart(1);
            }
            field->showPauseUi();
        }
        return true;
    default:
        return false;
    }
}

void VqPScreenUi::onResetButton(CCObject*)
{
    // The answer arrives later through the services callback, which calls onResetAnswer.
    const std::string& question = VqModelGeneralSettings::sharedInstance()->resetText();
    VqServices::sharedInstance()->setCallback(question, this,
                                              static_cast<VqServices::Answer>(&VqPScreenUi::onResetAnswer));
}

void VqPScreenUi::onResetAnswer(bool confirmed)
{
    // A declined question clears nothing.
    if (!confirmed) {
        return;
    }
    // Scores, checkpoints and lock states are cleared, and lock listeners are told, before the
    // settings are reset and saved.
    scoreTable().clear();
    checkpointTable().clear();
    lockStateTable().clear();
    notifyLockStateListeners();
    VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    settings.reset(true);
    settings.save();
}

void VqPScreenUi::onShareButton(CCObject*)
{
    // Only logs; there is no share behaviour.
    VqLog("Share Button Action");
}

void VqPScreenUi::onExitButton(CCObject*)
{
    exitGame();
}

// --- window mode ----------------------------------------------------------------------

void VqPScreenUi::bindWindowModeButtons()
{
    m_fullscreenButton = findButton("kFullscreen");
    m_windowedButton = findButton("kWindowed");
    m_gameServicesButton = findButton("kGameServices");
    if (m_fullscreenButton != nullptr) {
        m_fullscreenButton->setTarget(this, menu_selector(VqPScreenUi::onFullscreenButton));
    }
    if (m_windowedButton != nullptr) {
        m_windowedButton->setTarget(this, menu_selector(VqPScreenUi::onWindowedButton));
    }
    // Initial visibility comes from the saved fullscreen setting.
    showWindowModeButtons(VqPSettingsController::sharedInstance()->isFullscreen());
}

// The button that switches to the other mode shows.
void VqPScreenUi::showWindowModeButtons(bool fullscreen)
{
    if (m_fullscreenButton != nullptr) {
        m_fullscreenButton->setVisible(!fullscreen);
    }
    if (m_windowedButton != nullptr) {
        m_windowedButton->setVisible(fullscreen);
    }
}

void VqPScreenUi::setFullscreen(bool fullscreen)
{
    // The buttons switch first, then the setting is saved, then the services front end changes the
    // window mode.
    showWindowModeButtons(fullscreen);
    VqPSettingsController& settings = *VqPSettingsController::sharedInstance();
    settings.setFullscreen(fullscreen);
    settings.save();
    VqServices::sharedInstance()->setFullscreen(fullscreen);
}

void VqPScreenUi::onFullscreenButton(CCObject*)
{
    setFullscreen(true);
}

void VqPScreenUi::onWindowedButton(CCObject*)
{
    setFullscreen(false);
}
