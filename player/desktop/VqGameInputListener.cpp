#include "desktop/VqGameInputListener.h"

#include "desktop/OisKeyCodeMap.h"
#include "screens/VqPScreen.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"
#include "services/VqPInputController.h"

#include "director/CCDirector.h"
#include "dispatch/CCKeypadDispatcher.h"

void VqGameInputListener::keyPressed(OIS::KeyCode key, unsigned int)
{
    // Escape is also the back key, but a press that a button or binding took is theirs
    // alone: one press never both pauses and acts.
    if (!handleKey(key, true) && key == OIS::KC_ESCAPE) {
        CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    }
}

void VqGameInputListener::keyReleased(OIS::KeyCode key, unsigned int)
{
    handleKey(key, false);
}

// Keys outside the editor's table have no code: they would otherwise press every button
// bound to key 0.
bool VqGameInputListener::handleKey(OIS::KeyCode key, bool pressed)
{
    const std::optional<int> code = editorKeyCode(key);
    if (!code) {
        return false;
    }
    if (VqPScreen* screen = VqPScreen::topmostScreen()) {
        const bool taken = pressed ? VqPInputController::pressButtonsForKey(*code, screen)
                                   : VqPInputController::releaseButtonsForKey(*code, screen);
        if (taken) {
            return true;
        }
    }
    const std::optional<int> action = m_keyBindings.actionFor(*code);
    if (!action) {
        return false;
    }
    VqPInputController* controller = VqPInputController::sharedController();
    pressed ? controller->actionPressed(*action, nullptr) : controller->actionReleased(*action, nullptr);
    return true;
}

// The current screen is a game field only while a level runs; a menu gets nothing.
VqPInputController* VqGameInputListener::fieldController()
{
    auto* field = dynamic_cast<VqPScreenScene*>(VqPScreensController::sharedInstance()->currentScreen());
    return field != nullptr ? field->inputController() : nullptr;
}

void VqGameInputListener::gamepadButtonPressed(int button)
{
    if (VqPInputController* controller = fieldController()) {
        controller->gamepadButtonPressed(button);
    }
}

void VqGameInputListener::gamepadButtonReleased(int button)
{
    if (VqPInputController* controller = fieldController()) {
        controller->gamepadButtonReleased(button);
    }
}

void VqGameInputListener::gamepadAxisMoved(int value, int axis)
{
    if (VqPInputController* controller = fieldController()) {
        controller->gamepadAxisMoved(value, axis);
    }
}
