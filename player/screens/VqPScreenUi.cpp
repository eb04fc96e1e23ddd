// The menu screen's set-up, its frame, entering and leaving, and its buttons' states.
#include "screens/VqPScreenUi.h"

#include "objects/widgets/VqPObjectAccelerometer.h"
#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqPScreensController.h"
#include "services/VqLog.h"
#include "services/VqPAppDelegate.h"
#include "services/VqPInputController.h"
#include "services/VqServices.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/nodes/VqNodeUI.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqModelController.h"

#include "base/CCArray.h"
#include "menus/CCMenuItem.h"

namespace {

// Model key of the start screen; init compares it against the screen's key and skips playMusic on
// that screen only.
constexpr const char kStartScreenKey[] = "VqPScreenStart";
// Action key of buttons whose presses go to the shared input controller with the button itself as
// sender. The same string is defined again in VqPScreenUiActions.cpp, so the two must stay equal.
constexpr const char kInputControllerActionKey[] = "kInputControllerActionButton";

// The "Name" of the graph node of `screen`: start nodes first, then menu nodes.
std::string nodeNameOf(const std::shared_ptr<VqModelScreen>& screen)
{
    const VqModelController& controller = *VqModelController::sharedInstance();
    for (const auto& node : controller.getModels<VqNodeUIStart>()) {
        if (node->screen() == screen) {
            return node->name();
        }
    }
    for (const auto& node : controller.getModels<VqNodeUI>()) {
        if (node->screen() == screen) {
            return node->name();
        }
    }
    // No start or menu node refers to this screen; the value equals m_nodeName's default, so the
    // services front end gets the same name as an unset one.
    return "Unknown";
}

} // namespace

VqPScreenUi* VqPScreenUi::create()
{
    return ccCreateAutoreleased<VqPScreenUi>();
}

bool VqPScreenUi::init()
{
    // The accelerometer singleton, when present, has its model cleared before the new menu is
    // built.
    if (VqPObjectAccelerometer* accelerometer = VqPObjectAccelerometer::sharedInstance()) {
        accelerometer->setModel(nullptr);
    }
    // Built before VqPScreen::init, so the base init already sees the menu taken from the screens
    // controller's current UI cursor.
    buildFromModel(VqPScreensController::sharedInstance()->currentUiScreenName(), true);
    if (!VqPScreen::init()) {
        return false;
    }
    // Needs model(), which is only available after the build and the base init above.
    m_nodeName = nodeNameOf(model());
    // update(dt) then runs each frame, refreshing the game services button and polling the loading
    // state.
    scheduleUpdate();
    bindActionButtons();
    registerInputControllerButtons();
    bindControlButtons();
    // Also caches the fullscreen, windowed and game services buttons, which may be null when this
    // menu lacks them.
    bindWindowModeButtons();
    if (model()->key() != kStartScreenKey) {
        playMusic();
    }
    // The unlock button gets its handler, and its visibility then follows whether any locked
    // character is affordable.
    if (VqPObjectButton* unlock = findButton("kUnlockCharacter")) {
        unlock->setTarget(this, menu_selector(VqPScreenUi::onUnlockCharacter));
        updateCharacterUnlockHint();
    }
    if (VqServices::sharedInstance()->shouldHighlightDefaultButton()) {
        highlightDefaultButton();
    }
    // Input on the shared controller is switched on only after every button above has its target.
    VqPInputController::sharedController()->setInputEnabled(true);
    return true;
}

void VqPScreenUi::update(float dt)
{
    VqPScreen::update(dt);
    // Visibility follows VqServices::isEnabled on every frame, so the button shows or hides
    // without rebuilding the screen.
    updateGameServicesButton();
    // The loading screen asks the delegate each frame whether loading is done.
    if (m_loadingScreen) {
        if (VqPAppDelegate* delegate = VqPAppDelegate::sharedDelegate()) {
            delegate->checkLoadingFinished();
        }
    }
}

void VqPScreenUi::updateGameServicesButton()
{
    if (m_gameServicesButton != nullptr) {
        m_gameServicesButton->setVisible(VqServices::sharedInstance()->isEnabled());
    }
}

void VqPScreenUi::onEnter()
{
    VqPScreen::onEnter();
    // The same m_nodeName goes to screenOnExit, so enter and exit reports for a screen always
    // match.
    VqServices::sharedInstance()->screenOnEnter(m_nodeName);
}

void VqPScreenUi::onExit()
{
    VqPScreen::onExit();
    VqServices::sharedInstance()->screenOnExit(m_nodeName);
}

void VqPScreenUi::keyBackClicked()
{
    VqLog("[VqPScreenUi] keyBackClicked");
    closeThenAct([this] { return goBack(); });
}

void VqPScreenUi::closeThenAct(CloseAction action)
{
    // A second press during the closing animation is dropped instead of queuing another action.
    if (!isClosing()) {
        closeThen(std::move(action));
    }
}

void VqPScreenUi::setButtonsEnabled(bool enabled)
{
    m_buttonsEnabled = enabled;
    VqPInputController::sharedController()->setInputEnabled(enabled);
    // Only direct children of uiRoot tagged kButtonMenuTag count as menus. The CCMenuItem children
    // of those menus are toggled; other nodes are left as they are.
    const CCArray* menus = uiRoot()->getChildren();
    if (menus == nullptr) {
        return;
    }
    for (CCObject* menu : *menus) {
        const CCArray* items = static_cast<CCNode*>(menu)->getChildren();
        if (static_cast<CCNode*>(menu)->getTag() != kButtonMenuTag || items == nullptr) {
            continue;
        }
        for (CCObject* item : *items) {
            if (auto* button = dynamic_cast<CCMenuItem*>(item)) {
                button->setEnabled(enabled);
            }
        }
    }
}

void VqPScreenUi::reshow()
{
    setUiVisible(true);
    restartObjects();
    playMusic();
}

// The input controller is asked at each press: the game field replaces the shared one.
void VqPScreenUi::registerInputControllerButtons()
{
    // Each button with this action key uses the same press and release handlers as the on-screen
    // controls. Those handlers recognise it by its action key.
    for (VqPObjectButton* button : findButtons(kInputControllerActionKey)) {
        VqLog("---------- register button with ID: %u", button->model()->id());
        button->setPressReleaseTarget(this, menu_selector(VqPScreenUi::onControlButtonPressed),
                                      menu_selector(VqPScreenUi::onControlButtonReleased));
    }
}
