// The engine keypad and menu navigation, forwarded to the running screen unless it
// hears the keypad itself.
#include "services/VqPInputController.h"

#include "screens/VqPScreen.h"
#include "services/VqLog.h"

namespace {

// Retained for the call: the screen's handler may replace the scene.
template <class Call>
void withRunningScreen(Call call)
{
    VqPScreen* screen = VqPScreen::runningScreen();
    if (screen == nullptr) {
        return;
    }
    screen->retain();
    call(*screen);
    screen->release();
}

// A screen registered with the keypad dispatcher itself (the game field) hears each
// keypad event from it already; handing it on again would count every key twice.
template <class Call>
void withUnregisteredRunningScreen(Call call)
{
    withRunningScreen([&call](VqPScreen& screen) {
        if (!screen.isKeypadEnabled()) {
            call(screen);
        }
    });
}

// Engine key codes of the key-up mapping.
bool isBackKey(int code)
{
    return code == 4 || code == 97;
}

// The navigation code (11 to 15) an engine key stands for; 0 for none.
int navigationCode(int code)
{
    switch (code) {
    case 19:
        return 12;
    case 20:
        return 13;
    case 21:
        return 14;
    case 22:
        return 15;
    case 23:
    case 96:
    case 99:
    case 100:
        return 11;
    default:
        return 0;
    }
}

} // namespace

void VqPInputController::keyBackClicked()
{
    debugLog("key Back CLCIKED");
    if (m_inputEnabled) {
        withUnregisteredRunningScreen([](VqPScreen& screen) { screen.keyBackClicked(); });
    }
}

void VqPInputController::keyDown(int code)
{
    debugLog("[VqPInputController] key Down clicked");
    if (m_inputEnabled) {
        withUnregisteredRunningScreen([code](VqPScreen& screen) { screen.keyDown(code); });
    }
}

void VqPInputController::keyUp(int code)
{
    debugLog("[VqPInputController] key UP clicked");
    if (!m_inputEnabled) {
        return;
    }
    withUnregisteredRunningScreen([code](VqPScreen& screen) { screen.keyUp(code); });
    if (isBackKey(code)) {
        keyBackClicked();
    } else if (const int navigation = navigationCode(code)) {
        sharedController()->keyPressed(navigation);
    }
}

void VqPInputController::keyPressed(int code)
{
    debugLog("[VqPInputController] - keyPressed: %d", code);
    if (!m_inputEnabled) {
        return;
    }
    if (code == 11) {
        withRunningScreen([](VqPScreen& screen) { screen.activateHighlightedButton(); });
    } else if (code >= 12 && code <= 15) {
        withRunningScreen([code](VqPScreen& screen) { screen.moveHighlight(code); });
    }
}
