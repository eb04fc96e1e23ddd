// VqPScreenUi: a menu screen (start and loading screen, main menu, pause, game over,
// shop, the heads-up screen over the game field): a screen built from the menu at the
// screens controller's cursor whose buttons act by their "Action" key or follow the
// editor's links named like them.
#pragma once

#include "screens/VqPScreen.h"

class VqPScreenUi : public VqPScreen {
public:
    // An autoreleased, initialised menu screen of the controller's cursor; none when it
    // cannot be initialised.
    static VqPScreenUi* create();

    // The loading screen shows "Default.png" and a counter, and finishes the loading.
    void setLoadingScreen(bool loadingScreen);
};
