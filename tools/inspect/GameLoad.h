// Loads a game folder into the model controller the way the player does: archive mode
// when "data/data.pkg" holds anything, the start-up load with the stored password text,
// then, on an emptied controller as once the loading screen stands, the staged load
// until it completes. Every failure ends the load with its text.
#pragma once

#include <string>

struct GameLoad {
    bool packageMode = false;
    // Empty when the load completed.
    std::string failure;
};

GameLoad loadGame(const std::string& gameDirectory);
