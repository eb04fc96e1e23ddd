// The program-wide registry of buttons that a keyboard key presses, and the on-screen
// control buttons' callbacks.
#include "services/VqPInputController.h"

#include "objects/widgets/VqPObjectButton.h"

#include <algorithm>

namespace {

bool isRegistered(int key, const VqPObjectButton* button)
{
    const VqPInputController::ButtonRegistry& registry = VqPInputController::registeredButtons();
    const auto found = registry.find(key);
    return found != registry.end() && std::find(found->second.begin(), found->second.end(), button) != found->second.end();
}

// Walks a copy: an activation may unregister buttons (a closed overlay) and register
// others (the one opened) under the same key. A button gone from the key is skipped;
// one added waits for the next key.
bool sendToButtons(int key, VqPScreen* screen, void (VqPObjectButton::*call)())
{
    const VqPInputController::ButtonRegistry& registry = VqPInputController::registeredButtons();
    const auto found = registry.find(key);
    if (found == registry.end()) {
        return false;
    }
    const VqPInputControllerSnapshot<VqPObjectButton> listed(found->second);
    bool sent = false;
    for (VqPObjectButton* button : listed) {
        if (isRegistered(key, button) && button->parentScreen() == screen) {
            (button->*call)();
            sent = true;
        }
    }
    return sent;
}

} // namespace

VqPInputController::ButtonRegistry& VqPInputController::registeredButtons()
{
    static ButtonRegistry registry;
    return registry;
}

void VqPInputController::registerButton(int key, VqPObjectButton* button)
{
    registeredButtons()[key].push_back(button);
}

void VqPInputController::unregisterButton(int key, VqPObjectButton* button)
{
    const auto found = registeredButtons().find(key);
    if (found != registeredButtons().end()) {
        std::erase(found->second, button);
    }
}

bool VqPInputController::pressButtonsForKey(int key, VqPScreen* screen)
{
    return sendToButtons(key, screen, &VqPObjectButton::keyPressed);
}

bool VqPInputController::releaseButtonsForKey(int key, VqPScreen* screen)
{
    return sendToButtons(key, screen, &VqPObjectButton::keyReleased);
}
