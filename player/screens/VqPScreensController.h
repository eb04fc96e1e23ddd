// VqPScreensController: knows where the player is in the game's screens. So far it
// holds only the name of the current world (game-field) screen, which the score and
// checkpoint store files its records under; following links between screens, the menu
// history and building scenes join it with the screens.
//
// Main thread only.
#pragma once

#include <string>

class VqPScreen;

class VqPScreensController {
public:
    // Made on first use, with no world screen current.
    static VqPScreensController* sharedInstance();
    // Drops the controller; the next sharedInstance starts afresh (a fresh run).
    static void purgeSharedInstance();

    // The "Key" of the current world screen; empty while the player is in menus.
    const std::string& currentScreenName() const { return m_currentScreenName; }
    // The screen of the running scene (its child with tag 0) while a world screen is
    // current; none in menus or before a scene runs. Callers test its class.
    VqPScreen* currentScreen() const;
    // Makes the named world screen current.
    void setCurrentScreen(const std::string& name);

private:
    std::string m_currentScreenName;
};
